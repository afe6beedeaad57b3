// The layout rule and the mapping between a view and screen pixels.
#include "engine/view.h"

#include <algorithm>

namespace pk {

Vec2 view_half_extent(float design_half_height, Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0)
        return {design_half_height * kDesignAspect, design_half_height};
    const float aspect = screen.x / screen.y;
    const float half_height = design_half_height * std::max(1.0f, kDesignAspect / aspect);
    return {half_height * aspect, half_height};
}

Vec3 View::world_to_screen(Vec3 w) const {
    // A view that sees nothing (size 0, or a screen of no width) maps everything to the centre.
    const float x = half.x != 0 ? ((w.x - eye.x) / (2 * half.x) + 0.5f) * screen.x : screen.x / 2;
    const float y = half.y != 0 ? (0.5f - (w.y - eye.y) / (2 * half.y)) * screen.y : screen.y / 2;
    return {x, y, w.z - eye.z};
}

Vec3 View::screen_to_world(Vec3 s) const {
    const float x = screen.x > 0 ? (s.x / screen.x - 0.5f) * 2 * half.x + eye.x : eye.x;
    const float y = screen.y > 0 ? (0.5f - s.y / screen.y) * 2 * half.y + eye.y : eye.y;
    return {x, y, eye.z + s.z};
}

Affine View::onto(const View& other) const {
    // Both views fill the same screen by the same rule, so one scale serves both axes.
    const float k = half.y != 0 ? other.half.y / half.y : 1.0f;
    Affine m;
    m.a = m.d = k;
    m.tx = other.eye.x - k * eye.x;
    m.ty = other.eye.y - k * eye.y;
    return m;
}

}  // namespace pk
