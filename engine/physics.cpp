// The physics world on Box2D 2.4: mirrors bodies and colliders into Box2D before every fixed
// step, writes simulated bodies back to their objects after it, and dispatches the trigger
// contacts that began during the step.
//
// Sections: which pairs touch · the step · trigger dispatch · the public surface. The records
// are in physics_records.h, mirroring into Box2D in physics_sync.cpp, outlines and shapes in
// physics_shape.h.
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
#include <limits>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/engine_host.h"
#include "engine/physics_records.h"

namespace pk {

using physics::BodyRecord;
using physics::ColliderRecord;
using physics::kUnitsPerMetre;
using physics::Outline;
using physics::pose_of;
using physics::wake_touching;

namespace {

constexpr double kStepSeconds = 1.0 / 50.0;
constexpr int kMaxStepsPerAdvance = 5;
// A frame of exactly 0.02 s in float arrives a hair short of a step; this absorbs it.
constexpr double kStepSlack = 1e-6;
// Six velocity passes settle a pile as soon as eight do (with warm starting the contact
// impulses carry over from step to step); four or five leave a pile of turning shapes
// rocking for seconds more. The position passes push overlaps out, and Box2D stops them
// early once none is left.
constexpr int kVelocityIterations = 6, kPositionIterations = 3;
// A body falling the whole screen moves about 25 units a step: a fixed collider at least
// twice as thick is never stepped over, and the time-of-impact pass that keeps fast bodies
// out of thin walls (a third of a busy step) is left out while every fixed collider is thick.
constexpr float kThickWall = 50.0f / kUnitsPerMetre;

// The least width of a fixture's shape: for a convex polygon, the least extent across one
// of its edges' normals; a circle's diameter; an edge or a chain has none.
float thickness(const b2Shape& shape) {
    if (shape.GetType() == b2Shape::e_circle) return 2 * shape.m_radius;
    if (shape.GetType() != b2Shape::e_polygon) return 0;
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    float least = std::numeric_limits<float>::max();
    for (int i = 0; i < polygon.m_count; ++i) {
        float across = 0;
        for (int j = 0; j < polygon.m_count; ++j)
            across = std::max(
                across, b2Dot(polygon.m_normals[i], polygon.m_vertices[i] - polygon.m_vertices[j]));
        least = std::min(least, across);
    }
    return least + 2 * polygon.m_radius;
}

// Whether some solid fixed collider is thin enough for a fast body to pass through in a step.
bool has_thin_walls(b2World& world) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (!f->IsSensor() && thickness(*f->GetShape()) < kThickWall) return true;
    }
    return false;
}

}  // namespace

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
    r.synced_key.take(obj);
}

void Physics::Impl::step_once() {
    ++steps;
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
    world.SetContinuousPhysics(has_thin_walls(world));
    world.Step(static_cast<float>(kStepSeconds), kVelocityIterations, kPositionIterations);
    for (auto& r : bodies) write_back(*r);
    // Handlers run on a buffer of their own; the two buffers trade places every step, so
    // both keep their capacity and a step with contacts allocates nothing once warm.
    dispatching.clear();
    dispatching.swap(listener.began);
    dispatch(dispatching);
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
            host_of(engine).guarded(&self, c.type().name.c_str(), [&] { c.on_trigger(other); });
        }
    };
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto [a, b] = pairs[i];
        // Several fixtures of one pair may begin in one step: the pair is told once.
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j)
            seen = (pairs[j].first == a && pairs[j].second == b) ||
                   (pairs[j].first == b && pairs[j].second == a);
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
    r->circle = dynamic_cast<const CircleCollider*>(c);
    r->box = dynamic_cast<const BoxCollider*>(c);
    r->polygon = dynamic_cast<const PolygonCollider*>(c);
    r->object = c->object().id();
    impl_->colliders.push_back(std::move(r));
}

void Physics::remove_collider(Collider* c) {
    auto& list = impl_->colliders;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& r) { return r->collider == c; });
    if (it == list.end()) return;
    ColliderRecord& r = **it;
    impl_->destroy_fixtures(r);
    impl_->destroy_own_static(r);
    list.erase(it);
}

void Physics::add_body(Body* b) {
    auto r = std::make_unique<BodyRecord>();
    r->body = b;
    impl_->body_of[b] = r.get();
    impl_->bodies.push_back(std::move(r));
    ++impl_->body_epoch;
}

void Physics::remove_body(Body* b) {
    auto& list = impl_->bodies;
    auto it = std::find_if(list.begin(), list.end(), [b](auto& r) { return r->body == b; });
    if (it == list.end()) return;
    BodyRecord* r = it->get();
    // The Box2D body takes the fixtures of every collider that belonged to it.
    for (auto& c : impl_->colliders) {
        if (c->owner == r) {
            c->fixtures.clear();
            c->outline.present = false;
            c->outline.polygons.clear();
            c->owner = nullptr;
        }
    }
    if (r->b2) {
        wake_touching(r->b2);
        impl_->world.DestroyBody(r->b2);
    }
    impl_->body_of.erase(b);
    list.erase(it);
    ++impl_->body_epoch;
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

std::uint64_t Physics::steps() const {
    return impl_->steps;
}

int Physics::moving_bodies() const {
    int n = 0;
    for (auto& r : impl_->bodies) {
        if (r->body->simulated && r->b2 && r->b2->IsEnabled() &&
            r->b2->GetType() == b2_dynamicBody && r->b2->IsAwake()) {
            ++n;
        }
    }
    return n;
}

}  // namespace pk
