// Orthographic cameras at z -10 looking along +z. The main camera is the enabled camera
// named "Main Camera"; screen points are pixels from the top-left corner plus the depth
// from the camera in z.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace pk {

class Camera : public Component {
    PK_COMPONENT(Camera)
public:
    bool enabled = true;
    float size = 400;  // half the visible height in world units
    int depth = 0;     // among enabled cameras the highest depth draws
    Colour background{0.74f, 0.91f, 1.0f, 1.0f};

    Vec3 world_to_screen(Vec3 world) const;
    Vec3 screen_to_world(Vec3 screen) const;
    // Visible half width in world units for the current screen.
    float half_width() const;
};

}  // namespace pk
