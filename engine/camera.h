// Orthographic cameras at z -10 looking along +z. The main camera is the enabled camera
// named "Main Camera"; screen points are pixels from the top-left corner plus the depth
// from the camera in z. Every camera frames its design area by the layout rule (view.h).
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/view.h"

namespace pk {

class Camera final : public Component {
    PK_COMPONENT(Camera)
public:
    bool enabled = true;
    float size = 400;  // half the height of the 4:3 design area the camera frames
    int depth = 0;     // among enabled cameras the highest depth draws
    Colour background{0.74f, 0.91f, 1.0f, 1.0f};

    // What the camera shows on the current screen.
    View view() const;
    Vec3 world_to_screen(Vec3 world) const { return view().world_to_screen(world); }
    Vec3 screen_to_world(Vec3 screen) const { return view().screen_to_world(screen); }
};

}  // namespace pk
