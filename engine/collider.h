// Colliders and bodies. Colliders follow their object's world transform and scale; presses
// hit-test them (triggers included). Bodies hand objects to the physics simulation.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace pk {

class Collider : public Component {
public:
    bool enabled = true;
    bool trigger = false;
    Vec2 offset{};
    // Colliders that share a non-zero layer never touch each other (targets in one layer,
    // pieces in another); layer 0 touches every layer. Layers run from 1 to 32767.
    int layer = 0;
    // True when the world point lies inside the collider.
    virtual bool contains(Vec2 world_point) const = 0;
    // The axis-aligned world box around the collider as it stands now.
    virtual Bounds world_bounds() const = 0;
    // How far the world point is from the collider, 0 inside: to its world box unless the
    // shape knows better.
    virtual float distance(Vec2 world_point) const;
    virtual const char* shape_name() const = 0;
};

// The parking rule for templates a scene copies from: a collider wholly outside the square
// of kOutOfReach around the main camera's centre can be neither seen nor touched at any
// window shape the layout rule allows (view.h).
bool parked_out_of_reach(const Collider& collider, Vec2 main_camera_centre);

class CircleCollider : public Collider {
    PK_COMPONENT(CircleCollider)
public:
    float radius = 0.5f;  // in the object's local units (scaled by its world scale)
    bool contains(Vec2 world_point) const override;
    Bounds world_bounds() const override;
    float distance(Vec2 world_point) const override;
    const char* shape_name() const override { return "circle"; }
    void on_attach() override;
    void on_detach() override;
};

class BoxCollider : public Collider {
    PK_COMPONENT(BoxCollider)
public:
    Vec2 size{1, 1};
    bool contains(Vec2 world_point) const override;
    Bounds world_bounds() const override;
    const char* shape_name() const override { return "box"; }
    void on_attach() override;
    void on_detach() override;
};

// Any outline, concave ones included (a star): the corners in the object's local units
// (scaled by its world scale), shifted by `offset`, in either turning direction. The physics
// simulates it as convex pieces; presses test the outline itself.
class PolygonCollider : public Collider {
    PK_COMPONENT(PolygonCollider)
public:
    PolygonCollider();
    const std::vector<Vec2>& points() const { return points_; }
    // A new outline; one that crosses itself or has no area is a fault (outline_problem).
    void set_points(std::vector<Vec2> points);
    // The outline in convex pieces of at most 8 corners (what Box2D takes), without `offset`.
    const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }
    // Counts the outlines set, so that what is made from one knows when it is out of date.
    std::uint64_t revision() const { return revision_; }
    bool contains(Vec2 world_point) const override;
    Bounds world_bounds() const override;
    const char* shape_name() const override { return "polygon"; }
    void on_attach() override;
    void on_detach() override;

private:
    std::vector<Vec2> points_;
    std::vector<std::vector<Vec2>> pieces_;
    std::uint64_t revision_ = 0;
};

// A rigid body. Not simulated: the object moves only when code moves it (its colliders
// still make trigger contacts). Simulated: gravity (scaled by gravity_scale) and forces move
// it, and an object moved by code takes its body along, starting again from rest.
class Body : public Component {
    PK_COMPONENT(Body)
public:
    bool simulated = false;
    float gravity_scale = 1;
    float mass = 1;
    bool fixed_rotation = false;
    float friction = 0.4f;
    float bounciness = 0.1f;
    // "dynamic" (moved by the simulation when simulated), "static" (never moved by the
    // simulation; follows its object, and touches only dynamic bodies).
    std::string kind = "dynamic";

    // A one-off force, acting through the next physics step (1/50 s), in layout units per
    // second squared times mass: a force of (0, 1000) on a body of mass 1 gives it 20 layout
    // units per second upwards. Lost on a body that is not simulated.
    void add_force(Vec2 force);
    // Layout units per second, as of the last physics step.
    Vec2 velocity() const;
    void on_attach() override;
    void on_detach() override;

    // Kept by the physics step.
    Vec2 pending_force{};
    Vec2 current_velocity{};
};

}  // namespace pk
