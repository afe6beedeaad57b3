// Layout rectangles under "Canvas": an object placed by anchors (fractions of the parent's
// rectangle) and an anchored position (offset from the anchor point). The anchored position
// is kept in the object's local position, so tweens and layout never disagree.
//
// Under the Canvas, whose rectangle grows with the screen, anchors are fractions of the whole
// visible view: right for what belongs to the screen's edges (buttons, ground, backdrops).
// A rectangle `in_design_area` measures its anchors on the 4:3 design area instead, so it
// keeps its place beside what stands in the world (a column of pieces beside the meal it is
// dragged onto) at every window shape. One in the `safe_area` measures them on the view less
// the screen's safe insets, so that a button or the round counter stays clear of a notch.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/view.h"

namespace pk {

// A rectangle by its centre and size.
struct Rect {
    Vec2 centre;
    Vec2 size;
};

class LayoutRect : public Component {
    PK_COMPONENT(LayoutRect)
public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 size_delta{100, 100};

    bool in_design_area() const { return in_design_area_; }
    // Keeps the anchored position: the object moves to the same offset from its new anchor point.
    void set_in_design_area(bool on);
    bool in_safe_area() const { return in_safe_area_; }
    // Keeps the anchored position, as set_in_design_area does.
    void set_in_safe_area(bool on);

    // The rectangle's size in its own layout units.
    Vec2 size() const;
    Vec2 anchored_position() const;
    void set_anchored_position(Vec2 p);
    // Where the anchors put the pivot in the parent's local space.
    Vec2 anchor_point() const;

private:
    // The rectangle the anchors are fractions of, in the parent's local space.
    Rect parent_rect() const;
    bool in_design_area_ = false;
    bool in_safe_area_ = false;
};

// The root of the screen layout. Its rectangle is the visible view by the layout rule
// (view.h) around a 4:3 design area `height` units high: at least that high and 4/3 of it
// wide, and grown along the screen's longer side, so that anchored elements sit at the
// screen's edges at every window shape.
class Canvas : public Component {
    PK_COMPONENT(Canvas)
public:
    float height = 800;  // the design area's height
    Vec2 size() const;
    // The 4:3 design area at the Canvas' centre, `height` high, whatever the screen's shape.
    Vec2 design_area() const { return {height * kDesignAspect, height}; }
    // The view less the screen's safe insets, in the Canvas' own space.
    Rect safe_area() const;
    // The Canvas' own view, as a camera of its design area at the Canvas would show it.
    View view() const;
};

// The size of an object's rectangle: its LayoutRect, the Canvas, or nothing (0, 0).
Vec2 rect_size_of(const SceneObject& obj);

}  // namespace pk
