// The physics world on Box2D 2.4: mirrors bodies and colliders into Box2D before every fixed
// step, writes simulated bodies back to their objects after it, and dispatches the trigger
// contacts that began during the step.
//
// Sections: which pairs touch · records · transforms to bodies · colliders to fixtures ·
// the step · trigger dispatch · the public surface. Outlines and shapes: physics_shape.h.
//
// Which pairs make contacts (and so call on_trigger when at least one side is a trigger):
// - Every collider belongs to the nearest Body on its object or its ancestors. A collider
//   with no Body above it gets a static body of its own that follows its object.
// - Box2D needs a dynamic body in every contact. A Body of kind "dynamic" is always a
//   dynamic Box2D body: when simulated, gravity and forces move it; when not simulated it
//   has gravity 0, never sleeps and is put where its object is before every step. So a
//   dragged piece (Body, not simulated) touches a static target (a trigger without a Body).
//   Two static colliders (no Body, or Body kind "static") never touch: two targets never
//   fire at each other.
// - Colliders that share a non-zero `layer` never touch (Box2D's negative collision group);
//   layer 0 touches every layer. Put the targets in one layer and the pieces (with the
//   template they are copied from) in another: then targets never touch targets and pieces
//   never touch pieces, whatever bodies they carry.
// - A template cannot be told from its copies by its fields (a copy carries them all), so
//   the scene keeps it out of play by place, parked far from every target. Colliders that are
//   disabled, on inactive objects, or scaled to nothing (a scale of 0 in x or y) have no
//   fixture and touch nothing.
// - Two solid colliders (no trigger) collide physically and call nothing.
// - A contact needs a step: an object moved by code is carried to its place before the next
//   step, and its contact begins in that step.
#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/physics_shape.h"

namespace pk {

using physics::kUnitsPerMetre;
using physics::Outline;
using physics::Pose;
using physics::pose_of;

namespace {

constexpr double kStepSeconds = 1.0 / 50.0;
constexpr int kMaxStepsPerAdvance = 5;
// A frame of exactly 0.02 s in float arrives a hair short of a step; this absorbs it.
constexpr double kStepSlack = 1e-6;
constexpr int kVelocityIterations = 8, kPositionIterations = 3;
// Static colliders without a Body: friction, and no bounce of their own (restitution mixes
// by maximum, so the moving body's bounciness decides).
constexpr float kStaticFriction = 0.4f;

// ---------------------------------------------------------------- records

struct BodyRecord {
    Body* body;
    b2Body* b2 = nullptr;
    Pose synced;          // the object's pose as the physics last left it (simulated bodies)
    float angle_before = 0;  // the Box2D angle before the step, for writing the turn back
    bool was_simulated = false;
    bool mass_dirty = true;
    float applied_mass = -1;
};

struct ColliderRecord {
    Collider* collider;
    ObjectId object;
    BodyRecord* owner = nullptr;  // the Body above the collider, when there is one
    b2Body* own_static = nullptr;  // the collider's own static body, when there is none
    b2Fixture* fixture = nullptr;
    Outline outline;

    b2Body* holder() const { return owner ? owner->b2 : own_static; }
};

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
void wake_touching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

}  // namespace

struct Physics::Impl {
    Engine& engine;
    b2World world{b2Vec2(0.0f, -9.81f)};
    TriggerListener listener;
    // Records in the order their components joined, so every run steps the same way.
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::unordered_map<const Body*, BodyRecord*> body_of;
    double accumulator = 0;

    explicit Impl(Engine& e) : engine(e) { world.SetContactListener(&listener); }

    void destroy_fixture(ColliderRecord& r) {
        if (!r.fixture) return;
        b2Body* holder = r.fixture->GetBody();
        wake_touching(holder);
        holder->DestroyFixture(r.fixture);
        r.fixture = nullptr;
        r.outline = Outline();
        if (r.owner) r.owner->mass_dirty = true;
    }
    void destroy_own_static(ColliderRecord& r) {
        if (!r.own_static) return;
        destroy_fixture(r);
        world.DestroyBody(r.own_static);
        r.own_static = nullptr;
    }

    void sync_body(BodyRecord& r);
    void sync_collider(ColliderRecord& r);
    void apply_mass(BodyRecord& r);
    void write_back(BodyRecord& r);
    void step_once();
    void dispatch(std::vector<std::pair<ObjectId, ObjectId>>& pairs);
};

// ---------------------------------------------------------------- transforms to bodies

void Physics::Impl::sync_body(BodyRecord& r) {
    Body& body = *r.body;
    SceneObject& obj = body.object();
    const Pose pose = pose_of(obj);
    const b2Vec2 position = pose.position();
    const float angle = pose.angle();
    const b2BodyType type = body.kind == "static" ? b2_staticBody : b2_dynamicBody;
    if (!r.b2) {
        b2BodyDef def;
        def.type = type;
        if (pose.finite()) {
            def.position = position;
            def.angle = angle;
        }
        r.b2 = world.CreateBody(&def);
        r.mass_dirty = true;
    }
    b2Body& b = *r.b2;
    const bool active = obj.active() && pose.finite();
    if (b.IsEnabled() != active) b.SetEnabled(active);
    if (!active) return;
    if (b.GetType() != type) {
        b.SetType(type);
        r.mass_dirty = true;
    }
    if (b.IsFixedRotation() != body.fixed_rotation) {
        b.SetFixedRotation(body.fixed_rotation);
        r.mass_dirty = true;  // Box2D recomputes the mass here
    }
    const bool simulated = type == b2_dynamicBody && body.simulated;
    if (type == b2_staticBody) {
        if (b.GetPosition() != position || b.GetAngle() != angle) b.SetTransform(position, angle);
    } else if (!simulated) {
        // Moved by code only: no gravity, no speed of its own, never asleep (a sleeping
        // body would miss the targets it is dragged over).
        b.SetGravityScale(0);
        b.SetSleepingAllowed(false);
        b.SetLinearVelocity({0, 0});
        b.SetAngularVelocity(0);
        if (b.GetPosition() != position || b.GetAngle() != angle) b.SetTransform(position, angle);
        b.SetAwake(true);
    } else {
        b.SetGravityScale(body.gravity_scale);
        b.SetSleepingAllowed(true);
        if (!r.was_simulated) b.SetAwake(true);
        if (!(pose == r.synced)) {
            // Code, a tween or a drag put the object somewhere: the body goes along and
            // starts from rest there (a piece held by a finger gathers no speed).
            b.SetTransform(position, angle);
            b.SetLinearVelocity({0, 0});
            b.SetAngularVelocity(0);
            b.SetAwake(true);
        }
    }
    r.was_simulated = simulated;
    r.synced = pose;
    r.angle_before = b.GetAngle();
}

void Physics::Impl::apply_mass(BodyRecord& r) {
    if (!r.b2 || r.b2->GetType() != b2_dynamicBody) return;
    const float mass = r.body->mass;
    if (!r.mass_dirty && mass == r.applied_mass) return;
    r.mass_dirty = false;
    r.applied_mass = mass;
    // Fixtures have density 1; scale the mass Box2D computed to the Body's mass, keeping
    // the shape's centre and the distribution of its inertia.
    r.b2->ResetMassData();
    if (!(mass > 0)) return;
    b2MassData data;
    r.b2->GetMassData(&data);
    if (!(data.mass > 0)) return;
    const float ratio = mass / data.mass;
    data.mass = mass;
    data.I *= ratio;
    r.b2->SetMassData(&data);
}

// ---------------------------------------------------------------- colliders to fixtures

namespace {

BodyRecord* owning_body(const Collider& c, const std::unordered_map<const Body*, BodyRecord*>& body_of) {
    for (const SceneObject* o = &c.object(); o; o = o->parent()) {
        if (const Body* b = o->find<Body>()) {
            if (auto it = body_of.find(b); it != body_of.end()) return it->second;
        }
    }
    return nullptr;
}

}  // namespace

void Physics::Impl::sync_collider(ColliderRecord& r) {
    Collider& c = *r.collider;
    SceneObject& obj = c.object();
    BodyRecord* owner = owning_body(c, body_of);
    if (owner != r.owner || (owner && r.fixture && r.fixture->GetBody() != owner->b2)) {
        destroy_fixture(r);
        r.owner = owner;
    }
    if (owner) {
        destroy_own_static(r);
    } else {
        const Pose pose = pose_of(obj);
        if (!pose.finite()) {
            destroy_fixture(r);
            return;
        }
        const b2Vec2 position = pose.position();
        const float angle = pose.angle();
        if (!r.own_static) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = position;
            def.angle = angle;
            r.own_static = world.CreateBody(&def);
        } else if (r.own_static->GetPosition() != position || r.own_static->GetAngle() != angle) {
            r.own_static->SetTransform(position, angle);
        }
    }
    b2Body* holder = r.holder();
    const bool wanted = c.enabled && obj.active() && holder && holder->IsEnabled();
    const Outline outline = wanted ? physics::outline_of(c, owner ? owner->body->object() : obj) : Outline();
    if (!outline.present) {
        destroy_fixture(r);
        return;
    }
    const float friction = owner ? owner->body->friction : kStaticFriction;
    const float restitution = owner ? owner->body->bounciness : 0.0f;
    b2Filter filter;
    filter.groupIndex = static_cast<int16>(-std::clamp(c.layer, 0, 32767));
    if (!r.fixture) {
        b2FixtureDef def;
        def.density = 1;
        def.friction = friction;
        def.restitution = restitution;
        def.isSensor = c.trigger;
        def.filter = filter;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
        r.fixture = physics::create_fixture(*holder, outline, def);
        r.outline = outline;
        if (owner) owner->mass_dirty = true;
        holder->SetAwake(true);
        return;
    }
    // Reshape in place: the fixture keeps its contacts, so a piece that shrinks or a target
    // that pops in does not begin its contacts again.
    if (!outline.close_to(r.outline)) {
        wake_touching(holder);
        physics::reshape(*r.fixture, outline);
        r.outline = outline;
        if (owner) owner->mass_dirty = true;
        holder->SetTransform(holder->GetPosition(), holder->GetAngle());  // refits the broad phase
        holder->SetAwake(true);
    }
    if (r.fixture->IsSensor() != c.trigger) r.fixture->SetSensor(c.trigger);
    if (r.fixture->GetFilterData().groupIndex != filter.groupIndex) r.fixture->SetFilterData(filter);
    if (r.fixture->GetFriction() != friction) r.fixture->SetFriction(friction);
    if (r.fixture->GetRestitution() != restitution) r.fixture->SetRestitution(restitution);
}

// ---------------------------------------------------------------- the step

void Physics::Impl::write_back(BodyRecord& r) {
    Body& body = *r.body;
    if (!r.b2 || !r.b2->IsEnabled() || r.b2->GetType() != b2_dynamicBody) return;
    const b2Vec2 v = r.b2->GetLinearVelocity();
    body.current_velocity = {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre};
    if (!body.simulated || !r.b2->IsAwake()) return;
    SceneObject& obj = body.object();
    const b2Vec2 p = r.b2->GetPosition();
    obj.set_position({p.x * kUnitsPerMetre, p.y * kUnitsPerMetre, obj.position().z});
    // The turn is added to the local rotation, so a mirrored object keeps its mirror.
    const float turn = (r.b2->GetAngle() - r.angle_before) / kDegToRad;
    if (turn != 0) obj.set_local_rotation(obj.local_rotation() + turn);
    r.synced = pose_of(obj);
}

void Physics::Impl::step_once() {
    for (std::size_t i = 0; i < bodies.size(); ++i) sync_body(*bodies[i]);
    for (std::size_t i = 0; i < colliders.size(); ++i) sync_collider(*colliders[i]);
    for (auto& r : bodies) {
        apply_mass(*r);
        Body& body = *r->body;
        // A force waits for a step; a body that is not simulated moves by code only.
        const Vec2 force = std::exchange(body.pending_force, Vec2{});
        if (r->b2 && r->b2->IsEnabled() && r->b2->GetType() == b2_dynamicBody && body.simulated &&
            (force.x != 0 || force.y != 0))
            r->b2->ApplyForceToCenter({force.x / kUnitsPerMetre, force.y / kUnitsPerMetre}, true);
    }
    world.Step(static_cast<float>(kStepSeconds), kVelocityIterations, kPositionIterations);
    for (auto& r : bodies) write_back(*r);
    std::vector<std::pair<ObjectId, ObjectId>> pairs;
    pairs.swap(listener.began);
    dispatch(pairs);
}

// ---------------------------------------------------------------- trigger dispatch

void Physics::Impl::dispatch(std::vector<std::pair<ObjectId, ObjectId>>& pairs) {
    World& objects = engine.world();
    // Both alive and active, or the rest of the pair is skipped (a handler may destroy either).
    auto both_present = [&](ObjectId a, ObjectId b) {
        SceneObject* oa = objects.get(a);
        SceneObject* ob = objects.get(b);
        return oa && ob && oa->active() && ob->active();
    };
    auto tell = [&](ObjectId self_id, ObjectId other_id) {
        for (std::size_t i = 0;; ++i) {
            if (!both_present(self_id, other_id)) return false;
            SceneObject& self = *objects.get(self_id);
            if (i >= self.components().size()) return true;
            Component& c = *self.components()[i];
            if (!c.started()) continue;
            SceneObject& other = *objects.get(other_id);
            engine.guarded(&self, c.type().name.c_str(), [&] { c.on_trigger(other); });
        }
    };
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto [a, b] = pairs[i];
        // Several fixtures of one pair may begin in one step: the pair is told once.
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j)
            seen = (pairs[j].first == a && pairs[j].second == b) || (pairs[j].first == b && pairs[j].second == a);
        if (seen) continue;
        if (tell(a, b)) tell(b, a);
    }
}

// ---------------------------------------------------------------- the public surface

Physics::Physics(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
Physics::~Physics() = default;

void Physics::add_collider(Collider* c) {
    auto r = std::make_unique<ColliderRecord>();
    r->collider = c;
    r->object = c->object().id();
    impl_->colliders.push_back(std::move(r));
}

void Physics::remove_collider(Collider* c) {
    auto& list = impl_->colliders;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& r) { return r->collider == c; });
    if (it == list.end()) return;
    ColliderRecord& r = **it;
    impl_->destroy_fixture(r);
    impl_->destroy_own_static(r);
    list.erase(it);
}

void Physics::add_body(Body* b) {
    auto r = std::make_unique<BodyRecord>();
    r->body = b;
    impl_->body_of[b] = r.get();
    impl_->bodies.push_back(std::move(r));
}

void Physics::remove_body(Body* b) {
    auto& list = impl_->bodies;
    auto it = std::find_if(list.begin(), list.end(), [b](auto& r) { return r->body == b; });
    if (it == list.end()) return;
    BodyRecord* r = it->get();
    // The Box2D body takes the fixtures of every collider that belonged to it.
    for (auto& c : impl_->colliders) {
        if (c->owner == r) {
            c->fixture = nullptr;
            c->outline = Outline();
            c->owner = nullptr;
        }
    }
    if (r->b2) {
        wake_touching(r->b2);
        impl_->world.DestroyBody(r->b2);
    }
    impl_->body_of.erase(b);
    list.erase(it);
}

void Physics::advance(double elapsed) {
    Impl& p = *impl_;
    if (elapsed > 0) p.accumulator += elapsed;
    int steps = 0;
    while (p.accumulator + kStepSlack >= kStepSeconds && steps < kMaxStepsPerAdvance) {
        p.accumulator -= kStepSeconds;
        ++steps;
        p.step_once();
    }
    // A long stall is not caught up: the time beyond the last step is dropped.
    if (p.accumulator >= kStepSeconds) p.accumulator = std::fmod(p.accumulator, kStepSeconds);
}

void Physics::clear() {
    impl_->listener.began.clear();
    impl_->accumulator = 0;
}

int Physics::moving_bodies() const {
    int n = 0;
    for (auto& r : impl_->bodies) {
        if (r->body->simulated && r->b2 && r->b2->IsEnabled() && r->b2->GetType() == b2_dynamicBody &&
            r->b2->IsAwake()) {
            ++n;
        }
    }
    return n;
}

}  // namespace pk
