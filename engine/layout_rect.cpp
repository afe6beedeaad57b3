// Layout rectangles: anchors and anchored positions over the local position.
#include "engine/layout_rect.h"

#include <algorithm>

#include "engine/engine_host.h"

namespace pk {

// Anchors and size are plain fields, but the two area flags and the anchored position go through
// their setters: a flag change must move the object, and the anchored position has no storage of
// its own. Writing an anchor directly leaves the local position alone, so the anchored position
// then reads differently.
const TypeInfo& LayoutRect::describe() {
    static const TypeInfo info =
        pk::describe<LayoutRect>("LayoutRect")
            .field("anchor_min", &LayoutRect::anchor_min)
            .field("anchor_max", &LayoutRect::anchor_max)
            .field("size_delta", &LayoutRect::size_delta)
            .property("in_design_area", &LayoutRect::in_design_area,
                      &LayoutRect::set_in_design_area)
            .property("safe_area", &LayoutRect::in_safe_area, &LayoutRect::set_in_safe_area)
            .property("anchored_position", &LayoutRect::anchored_position,
                      &LayoutRect::set_anchored_position)
            .build();
    return info;
}

const TypeInfo& Canvas::describe() {
    static const TypeInfo info =
        pk::describe<Canvas>("Canvas").field("height", &Canvas::height).build();
    return info;
}

Vec2 Canvas::size() const {
    return view().half * 2;
}

View Canvas::view() const {
    // The eye stands where a camera would, 10 units in front of the Canvas.
    return View::framing(object().position() - Vec3{0, 0, 10}, height / 2,
                         host_of(engine()).screen_size());
}

// Together with LayoutRect::size this climbs the hierarchy: a rectangle asks for its parent's size
// until a Canvas, or an object with neither component, ends the chain.
Vec2 rect_size_of(const SceneObject& obj) {
    if (auto* r = obj.find<LayoutRect>()) return r->size();
    if (auto* c = obj.find<Canvas>()) return c->size();
    return {0, 0};
}

Rect Canvas::safe_area() const {
    const Vec2 screen = host_of(engine()).screen_size();
    const Vec2 full = size();
    // Without a screen size there is no scale from pixels to units, and the division below would
    // be by zero.
    if (screen.x <= 0 || screen.y <= 0) return {{0, 0}, full};
    const Insets in = host_of(engine()).safe_insets();
    const float units = full.y / screen.y;  // per pixel
    // An inset past the middle leaves no room: the area shrinks to a line, never inside out.
    const float w = std::max(0.0f, full.x - (in.left + in.right) * units);
    const float h = std::max(0.0f, full.y - (in.top + in.bottom) * units);
    // Unequal insets shift the centre by half their difference. With 0.5 units per pixel, a left
    // inset of 100 and none on the right, the area is 50 units narrower and its centre moves 25 to
    // the right.
    return {{(in.left - in.right) * units / 2, (in.bottom - in.top) * units / 2}, {w, h}};
}

Rect LayoutRect::parent_rect() const {
    const SceneObject* parent = object().parent();
    if (!parent) return {};
    if (const auto* canvas = parent->find<Canvas>()) {
        // The flags count only directly under a Canvas, and the design area wins when both are
        // set.
        if (in_design_area_) return {{0, 0}, canvas->design_area()};
        if (in_safe_area_) return canvas->safe_area();
    }
    return {{0, 0}, rect_size_of(*parent)};
}

void LayoutRect::set_in_design_area(bool on) {
    // Read before the flag changes, because the flag decides which rectangle anchor_point()
    // measures on; writing it back afterwards moves the object to the new anchor.
    const Vec2 kept = anchored_position();
    in_design_area_ = on;
    set_anchored_position(kept);
}

void LayoutRect::set_in_safe_area(bool on) {
    const Vec2 kept = anchored_position();
    in_safe_area_ = on;
    set_anchored_position(kept);
}

Vec2 LayoutRect::size() const {
    // Equal anchors leave just size_delta. Anchors 0 and 1 on a parent 1000 wide with a delta of
    // -100 give 900.
    const Vec2 parent_size = parent_rect().size;
    return {(anchor_max.x - anchor_min.x) * parent_size.x + size_delta.x,
            (anchor_max.y - anchor_min.y) * parent_size.y + size_delta.y};
}

Vec2 LayoutRect::anchor_point() const {
    const Rect parent = parent_rect();
    // Parent rectangles are centred on their pivot, the safe area on its own centre; the
    // pivot sits midway between the anchors.
    const float ax = (anchor_min.x + anchor_max.x) * 0.5f - 0.5f;
    // Subtracting 0.5 turns a fraction of the rectangle into an offset from its centre: both
    // anchors at 1 on a height of 800 give 400 above it.
    const float ay = (anchor_min.y + anchor_max.y) * 0.5f - 0.5f;
    return {parent.centre.x + ax * parent.size.x, parent.centre.y + ay * parent.size.y};
}

Vec2 LayoutRect::anchored_position() const {
    const Vec3 p = object().local_position();
    // Worked out afresh at each call, so when the parent's rectangle changes, the same local
    // position gives another result until it is set again.
    const Vec2 a = anchor_point();
    return {p.x - a.x, p.y - a.y};
}

void LayoutRect::set_anchored_position(Vec2 v) {
    const Vec2 a = anchor_point();
    Vec3 p = object().local_position();
    object().set_local_position({a.x + v.x, a.y + v.y, p.z});
}

}  // namespace pk
