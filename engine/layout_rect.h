// Layout rectangles under "Canvas": an object placed by anchors (fractions of the parent's
// rectangle) and an anchored position (offset from the anchor point). The anchored position
// is kept in the object's local position, so tweens and layout never disagree.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace pk {

class LayoutRect : public Component {
    PK_COMPONENT(LayoutRect)
public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 size_delta{100, 100};

    // The rectangle's size in its own layout units.
    Vec2 size() const;
    Vec2 anchored_position() const;
    void set_anchored_position(Vec2 p);
    // Where the anchors put the pivot in the parent's local space.
    Vec2 anchor_point() const;
};

// The root of the screen layout: its rectangle is `height` units high and as wide as the
// screen's aspect ratio asks.
class Canvas : public Component {
    PK_COMPONENT(Canvas)
public:
    float height = 800;
    float width() const;
    void on_attach() override;
};

// The size of an object's rectangle: its LayoutRect, the Canvas, or nothing (0, 0).
Vec2 rect_size_of(const SceneObject& obj);

}  // namespace pk
