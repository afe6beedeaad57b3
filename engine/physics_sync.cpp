// Mirroring our bodies and colliders into Box2D before every fixed step: a Box2D body per
// Body (or a static one per collider without a Body above it) put where its object is, and
// a fixture per collider reshaped in place as the collider or its object's scale changes.
#include <algorithm>

#include "engine/collider.h"
#include "engine/engine_host.h"
#include "engine/physics_records.h"

namespace pk {

using physics::BodyRecord;
using physics::ColliderRecord;
using physics::Outline;
using physics::Pose;
using physics::pose_of;
using physics::wake_touching;

namespace {

// Static colliders without a Body: friction, and no bounce of their own (restitution mixes
// by maximum, so the moving body's bounciness decides).
constexpr float kStaticFriction = 0.4f;

}  // namespace

// ---------------------------------------------------------------- transforms to bodies

void Physics::Impl::sync_body(BodyRecord& r) {
    Body& body = *r.body;
    SceneObject& obj = body.object();
    // Most objects have not moved since the last step (or moved only by it).
    const bool unmoved = r.synced_key.matches(obj);
    const Pose pose = unmoved ? r.synced : pose_of(obj);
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
    if (!unmoved) r.synced_key.take(obj);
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
    if (!(data.mass > 0)) {
        // No fixture gives it mass (a body without a collider): Box2D 2.4 would leave it at 0
        // and neither gravity nor a force would move it. A point mass at its centre, unturned.
        data.mass = mass;
        data.center = {0, 0};
        data.I = 0;
        r.b2->SetMassData(&data);
        return;
    }
    const float ratio = mass / data.mass;
    data.mass = mass;
    data.I *= ratio;
    r.b2->SetMassData(&data);
}

// ---------------------------------------------------------------- colliders to fixtures

namespace {

BodyRecord* owning_body(const Collider& c,
                        const std::unordered_map<const Body*, BodyRecord*>& body_of) {
    for (const SceneObject* o = &c.object(); o; o = o->parent()) {
        if (const Body* b = o->find<Body>()) {
            if (auto it = body_of.find(b); it != body_of.end()) return it->second;
        }
    }
    return nullptr;
}

bool same_ancestors(const SceneObject& o, const std::vector<const SceneObject*>& chain) {
    std::size_t i = 0;
    for (const SceneObject* at = &o; at; at = at->parent(), ++i)
        if (i >= chain.size() || chain[i] != at) return false;
    return i == chain.size();
}

}  // namespace

void Physics::Impl::sync_collider(ColliderRecord& r) {
    Collider& c = *r.collider;
    SceneObject& obj = c.object();
    // The owner is found again only when bodies came or went or the object changed parents.
    const bool same_owner = r.owner_epoch == body_epoch && same_ancestors(obj, r.owner_chain);
    BodyRecord* owner = same_owner ? r.owner : owning_body(c, body_of);
    if (!same_owner) {
        r.owner_epoch = body_epoch;
        r.owner_chain.clear();
        for (const SceneObject* o = &obj; o; o = o->parent()) r.owner_chain.push_back(o);
    }
    if (owner != r.owner ||
        (owner && !r.fixtures.empty() && r.fixtures.front()->GetBody() != owner->b2)) {
        destroy_fixtures(r);
        r.owner = owner;
    }
    if (owner) {
        destroy_own_static(r);
    } else {
        const Pose pose = pose_of(obj);
        if (!pose.finite()) {
            destroy_fixtures(r);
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
    const SceneObject& frame = owner ? owner->body->object() : obj;
    const physics::ShapeInputs inputs = r.shape_inputs();
    const float friction = owner ? owner->body->friction : kStaticFriction;
    const float restitution = owner ? owner->body->bounciness : 0.0f;
    b2Filter filter;
    filter.groupIndex = static_cast<int16>(-std::clamp(c.layer, 0, 32767));
    // Made from the same transforms and sizes, the outline would come out as the fixtures
    // already have it: only their settings may have changed.
    const bool same_outline = wanted && !r.fixtures.empty() && r.outline_frame == &frame &&
                              r.outline_inputs == inputs && r.outline_key.matches(obj, &frame);
    if (!same_outline) {
        Outline& outline = scratch;
        if (wanted) {
            physics::outline_of(c, frame, outline);
            r.outline_key.take(obj);
            r.outline_frame = &frame;
            r.outline_inputs = inputs;
        } else {
            outline.present = false;
        }
        if (!outline.present) {
            destroy_fixtures(r);
            return;
        }
        // A new shape or a new number of pieces (another outline altogether): new fixtures.
        if (r.fixtures.size() != outline.shape_count() || r.outline.circle != outline.circle)
            destroy_fixtures(r);
        if (r.fixtures.empty()) {
            b2FixtureDef def;
            def.density = 1;
            def.friction = friction;
            def.restitution = restitution;
            def.isSensor = c.trigger;
            def.filter = filter;
            def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
            for (std::size_t i = 0; i < outline.shape_count(); ++i)
                r.fixtures.push_back(physics::create_fixture(*holder, outline, i, def));
            std::swap(r.outline, outline);
            if (owner) owner->mass_dirty = true;
            holder->SetAwake(true);
            return;
        }
        // Reshape in place: the fixtures keep their contacts, so a piece that shrinks or a
        // target that pops in does not begin its contacts again.
        if (!outline.close_to(r.outline)) {
            wake_touching(holder);
            for (std::size_t i = 0; i < r.fixtures.size(); ++i)
                physics::reshape(*r.fixtures[i], outline, i);
            std::swap(r.outline, outline);
            if (owner) owner->mass_dirty = true;
            holder->SetTransform(holder->GetPosition(),
                                 holder->GetAngle());  // refits the broad phase
            holder->SetAwake(true);
        }
    }
    for (b2Fixture* f : r.fixtures) {
        if (f->IsSensor() != c.trigger) f->SetSensor(c.trigger);
        if (f->GetFilterData().groupIndex != filter.groupIndex) f->SetFilterData(filter);
        if (f->GetFriction() != friction) f->SetFriction(friction);
        if (f->GetRestitution() != restitution) f->SetRestitution(restitution);
    }
}

}  // namespace pk
