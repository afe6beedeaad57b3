// A camera's view of the world on the current screen.
#include "engine/camera.h"

#include "engine/engine_host.h"

namespace pk {

// Describes the camera's fields by name and derives its view from the object's position, the size
// and the current screen; the view is worked out on each call, so a moved object counts at once.
const TypeInfo& Camera::describe() {
    static const TypeInfo info = pk::describe<Camera>("Camera")
                                     .field("enabled", &Camera::enabled)
                                     .field("size", &Camera::size)
                                     .field("depth", &Camera::depth)
                                     .field("background", &Camera::background, {0, 1})
                                     .build();
    return info;
}

View Camera::view() const {
    return View::framing(object().position(), size, host_of(engine()).screen_size());
}

}  // namespace pk
