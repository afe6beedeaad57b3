// Collider outlines in body frames and the Box2D shapes made from them.
#include "engine/physics_shape.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/scene_object.h"

namespace pk::physics {

namespace {

// Smaller outlines (in metres) make no fixture: Box2D cannot build polygons thinner than
// its welding tolerance.
constexpr float kMinExtent = 2.0f * b2_linearSlop;
// Outline changes below this (metres) are rounding noise.
constexpr float kTolerance = 1e-5f;

b2Vec2 metres(Vec3 p) { return {p.x / kUnitsPerMetre, p.y / kUnitsPerMetre}; }

}  // namespace

Pose pose_of(const SceneObject& o) {
    const Affine m = o.world_matrix();
    return {m.tx, m.ty, m.rotation_degrees()};
}

bool Outline::close_to(const Outline& o) const {
    if (present != o.present || circle != o.circle) return false;
    float d = std::fabs(radius - o.radius);
    d = std::max({d, std::fabs(centre.x - o.centre.x), std::fabs(centre.y - o.centre.y)});
    for (int i = 0; i < 4; ++i)
        d = std::max({d, std::fabs(corners[i].x - o.corners[i].x), std::fabs(corners[i].y - o.corners[i].y)});
    return d < kTolerance;
}

Outline outline_of(const Collider& c, const SceneObject& frame_object) {
    Outline out;
    const Pose frame = pose_of(frame_object);
    const Affine world = c.object().world_matrix();
    const Affine local = Affine::trs({frame.x, frame.y, 0}, frame.degrees, {1, 1, 1}).inverse() * world;
    if (auto* circle = dynamic_cast<const CircleCollider*>(&c)) {
        // Scaled by the larger axis, as presses test it.
        const Vec3 s = world.lossy_scale();
        out.circle = true;
        out.centre = metres(local.apply({c.offset.x, c.offset.y, 0}));
        out.radius = circle->radius * std::max(std::fabs(s.x), std::fabs(s.y)) / kUnitsPerMetre;
        out.present = std::isfinite(out.radius) && out.radius >= kMinExtent && std::isfinite(out.centre.x) &&
                      std::isfinite(out.centre.y);
    } else if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        const float hx = box->size.x / 2, hy = box->size.y / 2;
        const Vec2 o = c.offset;
        const Vec3 pts[4] = {{o.x - hx, o.y - hy, 0}, {o.x + hx, o.y - hy, 0}, {o.x + hx, o.y + hy, 0}, {o.x - hx, o.y + hy, 0}};
        for (int i = 0; i < 4; ++i) out.corners[i] = metres(local.apply(pts[i]));
        const b2Vec2 e1 = out.corners[1] - out.corners[0], e2 = out.corners[3] - out.corners[0];
        const float l1 = e1.Length(), l2 = e2.Length();
        // Both sides long enough and not sheared flat, or Box2D cannot make a polygon.
        out.present = std::isfinite(l1) && std::isfinite(l2) && l1 >= kMinExtent && l2 >= kMinExtent &&
                      std::fabs(b2Cross(e1, e2)) >= 0.25f * l1 * l2;
    }
    return out;
}

b2Fixture* create_fixture(b2Body& body, const Outline& outline, b2FixtureDef def) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    if (outline.circle) {
        circle.m_p = outline.centre;
        circle.m_radius = outline.radius;
        def.shape = &circle;
    } else {
        polygon.Set(outline.corners, 4);
        def.shape = &polygon;
    }
    return body.CreateFixture(&def);
}

void reshape(b2Fixture& fixture, const Outline& outline) {
    if (fixture.GetType() == b2Shape::e_circle) {
        auto* s = static_cast<b2CircleShape*>(fixture.GetShape());
        s->m_p = outline.centre;
        s->m_radius = outline.radius;
    } else {
        static_cast<b2PolygonShape*>(fixture.GetShape())->Set(outline.corners, 4);
    }
}

}  // namespace pk::physics
