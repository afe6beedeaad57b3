// Internal to the physics: the records that tie our bodies and colliders to Box2D's, the
// listener that records contacts during a step, and the state kept between steps. Shared by
// physics.cpp (the step, dispatch, the public surface) and physics_sync.cpp (mirroring into
// Box2D). Game code never includes this.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/handle.h"
#include "engine/physics.h"
#include "engine/physics_shape.h"

namespace pk {

class Engine;

namespace physics {

struct BodyRecord {
    Body* body;
    b2Body* b2 = nullptr;
    Pose synced;              // the object's pose as the physics last left it (simulated bodies)
    TransformKey synced_key;  // what the object's transform was made of then
    float angle_before = 0;   // the Box2D angle before the step, for writing the turn back
    bool was_simulated = false;
    bool mass_dirty = true;
    float applied_mass = -1;
};

// What a collider's outline is made of besides transforms: its offset and its size.
struct ShapeInputs {
    Vec2 offset{};
    float radius = 0;
    Vec2 size{};
    std::uint64_t revision = 0;
    friend bool operator==(const ShapeInputs&, const ShapeInputs&) = default;
};

struct ColliderRecord {
    Collider* collider;
    // The collider as its kind, found once (it never changes kind).
    const CircleCollider* circle = nullptr;
    const BoxCollider* box = nullptr;
    const PolygonCollider* polygon = nullptr;
    ObjectId object;
    BodyRecord* owner = nullptr;       // the Body above the collider, when there is one
    b2Body* own_static = nullptr;      // the collider's own static body, when there is none
    std::vector<b2Fixture*> fixtures;  // one per shape of the outline, in its order
    Outline outline;
    // What the outline was last made from: while all of it stands, it comes out the same.
    TransformKey outline_key;
    const SceneObject* outline_frame = nullptr;
    ShapeInputs outline_inputs;
    // Which bodies were there and which ancestors the object had when the owner was found.
    std::uint64_t owner_epoch = 0;
    std::vector<const SceneObject*> owner_chain;

    ShapeInputs shape_inputs() const;

    b2Body* holder() const { return owner ? owner->b2 : own_static; }
};

inline ShapeInputs ColliderRecord::shape_inputs() const {
    ShapeInputs in;
    in.offset = collider->offset;
    if (circle) in.radius = circle->radius;
    if (box) in.size = box->size;
    if (polygon) in.revision = polygon->revision();
    return in;
}

// Box2D calls this inside Step with the world locked: only record, never act.
class TriggerListener : public b2ContactListener {
public:
    std::vector<std::pair<ObjectId, ObjectId>> began;

    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) return;
        // Box2D keeps fixture user data as an integer: it holds our record's address.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        const auto* ra = reinterpret_cast<const ColliderRecord*>(a->GetUserData().pointer);
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        const auto* rb = reinterpret_cast<const ColliderRecord*>(b->GetUserData().pointer);
        if (ra && rb && !(ra->object == rb->object)) began.emplace_back(ra->object, rb->object);
    }
    // EndContact also comes from DestroyBody / DestroyFixture in the middle of our own code;
    // nothing is kept per contact, so the default (nothing) is safe.
};

// Bodies resting on a body that goes away (or changes shape) must fall: Box2D leaves them
// asleep in the air otherwise.
inline void wake_touching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

}  // namespace physics

struct Physics::Impl {
    Engine& engine;
    b2World world{b2Vec2(0.0f, -9.81f)};
    physics::TriggerListener listener;
    // Records in the order their components joined, so every run steps the same way.
    std::vector<std::unique_ptr<physics::BodyRecord>> bodies;
    std::vector<std::unique_ptr<physics::ColliderRecord>> colliders;
    std::unordered_map<const Body*, physics::BodyRecord*> body_of;
    std::vector<std::pair<ObjectId, ObjectId>> dispatching;  // the last step's began contacts
    physics::Outline scratch;  // the outline being made, kept for its storage
    double accumulator = 0;
    std::uint64_t steps = 0;
    std::uint64_t body_epoch = 1;  // counts bodies coming and going

    explicit Impl(Engine& e) : engine(e) { world.SetContactListener(&listener); }

    void destroy_fixtures(physics::ColliderRecord& r) {
        if (r.fixtures.empty()) return;
        b2Body* holder = r.fixtures.front()->GetBody();
        physics::wake_touching(holder);
        for (b2Fixture* f : r.fixtures) holder->DestroyFixture(f);
        r.fixtures.clear();
        r.outline.present = false;
        r.outline.polygons.clear();
        if (r.owner) r.owner->mass_dirty = true;
    }
    void destroy_own_static(physics::ColliderRecord& r) {
        if (!r.own_static) return;
        destroy_fixtures(r);
        world.DestroyBody(r.own_static);
        r.own_static = nullptr;
    }

    void sync_body(physics::BodyRecord& r);
    void sync_collider(physics::ColliderRecord& r);
    void apply_mass(physics::BodyRecord& r);
    void write_back(physics::BodyRecord& r);
    void step_once();
    void dispatch(std::vector<std::pair<ObjectId, ObjectId>>& pairs);
};

}  // namespace pk
