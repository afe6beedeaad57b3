// Colliders and bodies. Colliders follow their object's world transform and scale; presses
// hit-test them (triggers included). Bodies hand objects to the physics simulation.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace pk {

class Collider : public Component {
public:
    bool enabled = true;
    bool trigger = false;
    Vec2 offset{};
    // True when the world point lies inside the collider.
    virtual bool contains(Vec2 world_point) const = 0;
    virtual const char* shape_name() const = 0;
};

class CircleCollider : public Collider {
    PK_COMPONENT(CircleCollider)
public:
    float radius = 0.5f;  // in the object's local units (scaled by its world scale)
    bool contains(Vec2 world_point) const override;
    const char* shape_name() const override { return "circle"; }
    void on_attach() override;
    void on_detach() override;
};

class BoxCollider : public Collider {
    PK_COMPONENT(BoxCollider)
public:
    Vec2 size{1, 1};
    bool contains(Vec2 world_point) const override;
    const char* shape_name() const override { return "box"; }
    void on_attach() override;
    void on_detach() override;
};

// A rigid body. Not simulated: the object moves only when code moves it (its colliders
// still make trigger contacts). Simulated: gravity and forces move it.
class Body : public Component {
    PK_COMPONENT(Body)
public:
    bool simulated = false;
    float gravity_scale = 1;
    float mass = 1;
    bool fixed_rotation = false;
    float friction = 0.4f;
    float bounciness = 0.1f;
    // "dynamic" (moved by the simulation when simulated), "static" (never moves).
    std::string kind = "dynamic";

    // A one-off force (in layout units) applied at the next physics step.
    void add_force(Vec2 force);
    Vec2 velocity() const;
    void on_attach() override;
    void on_detach() override;

    Vec2 pending_force{};
    Vec2 current_velocity{};
};

}  // namespace pk
