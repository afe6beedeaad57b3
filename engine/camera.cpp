// Orthographic projection between world and screen pixels (top-left origin, y down).
#include "engine/camera.h"

#include "engine/engine.h"

namespace pk {

const TypeInfo& Camera::describe() {
    static const TypeInfo info = pk::describe<Camera>("Camera")
                                     .field("enabled", &Camera::enabled)
                                     .field("size", &Camera::size)
                                     .field("depth", &Camera::depth)
                                     .field("background", &Camera::background)
                                     .build();
    return info;
}

float Camera::half_width() const {
    const Vec2 screen = engine().screen_size();
    return screen.y > 0 ? size * screen.x / screen.y : size;
}

Vec3 Camera::world_to_screen(Vec3 w) const {
    const Vec3 c = object().position();
    const Vec2 screen = engine().screen_size();
    const float hw = half_width();
    // A camera that sees nothing (size 0, or a screen of no width) maps everything to the centre.
    const float x = hw != 0 ? ((w.x - c.x) / (2 * hw) + 0.5f) * screen.x : screen.x / 2;
    const float y = size != 0 ? (0.5f - (w.y - c.y) / (2 * size)) * screen.y : screen.y / 2;
    return {x, y, w.z - c.z};
}

Vec3 Camera::screen_to_world(Vec3 s) const {
    const Vec3 c = object().position();
    const Vec2 screen = engine().screen_size();
    const float hw = half_width();
    const float x = screen.x > 0 ? (s.x / screen.x - 0.5f) * 2 * hw + c.x : c.x;
    const float y = screen.y > 0 ? (0.5f - s.y / screen.y) * 2 * size + c.y : c.y;
    return {x, y, c.z + s.z};
}

}  // namespace pk
