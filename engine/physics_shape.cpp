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

b2Vec2 metres(Vec3 p) {
    return {p.x / kUnitsPerMetre, p.y / kUnitsPerMetre};
}

}  // namespace

Pose pose_of(const SceneObject& o) {
    const Affine m = o.world_matrix();
    return {m.tx, m.ty, m.rotation_degrees()};
}

bool TransformKey::matches(const SceneObject& o, const SceneObject* frame) const {
    std::size_t i = 0;
    bool below_frame = true;
    for (const SceneObject* at = &o; at; at = at->parent(), ++i) {
        if (i >= levels_.size()) return false;
        const Level& l = levels_[i];
        if (at == frame) below_frame = false;
        // NaN never equals itself: a transform that is not finite is made again every time.
        if (l.object != at || !(l.rotation == at->local_rotation()) ||
            !(l.scale == at->local_scale()))
            return false;
        if (below_frame && !(l.position == at->local_position())) return false;
    }
    return i == levels_.size();
}

void TransformKey::take(const SceneObject& o) {
    levels_.clear();
    for (const SceneObject* at = &o; at; at = at->parent())
        levels_.push_back({at, at->local_position(), at->local_rotation(), at->local_scale()});
}

bool Outline::close_to(const Outline& o) const {
    if (present != o.present || circle != o.circle || polygons.size() != o.polygons.size())
        return false;
    float d = std::fabs(radius - o.radius);
    d = std::max({d, std::fabs(centre.x - o.centre.x), std::fabs(centre.y - o.centre.y)});
    for (std::size_t p = 0; p < polygons.size(); ++p) {
        const Polygon &a = polygons[p], &b = o.polygons[p];
        if (a.count != b.count) return false;
        for (int i = 0; i < a.count; ++i)
            d = std::max({d, std::fabs(a.corners[i].x - b.corners[i].x),
                          std::fabs(a.corners[i].y - b.corners[i].y)});
    }
    return d < kTolerance;
}

namespace {

// A polygon Box2D can take: corners that its welding keeps apart (at least 3) around an
// area of at least a square of the smallest extent.
bool usable(const Outline::Polygon& polygon) {
    float area = 0;
    int apart = 0;
    for (int i = 0; i < polygon.count; ++i) {
        const b2Vec2 a = polygon.corners[i], b = polygon.corners[(i + 1) % polygon.count];
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) return false;
        area += b2Cross(a, b) / 2;
        if ((b - a).Length() >= b2_linearSlop) ++apart;
    }
    return apart >= 3 && std::fabs(area) >= kMinExtent * kMinExtent;
}

}  // namespace

void outline_of(const Collider& c, const SceneObject& frame_object, Outline& out) {
    out.present = false;
    out.circle = false;
    out.radius = 0;
    out.polygons.clear();
    const Pose frame = pose_of(frame_object);
    const Affine world = c.object().world_matrix();
    const Affine local =
        Affine::trs({frame.x, frame.y, 0}, frame.degrees, {1, 1, 1}).inverse() * world;
    const Vec2 o = c.offset;
    if (auto* circle = component_cast<CircleCollider>(&c)) {
        // Scaled by the larger axis, as presses test it.
        const Vec3 s = world.lossy_scale();
        out.circle = true;
        out.centre = metres(local.apply({o.x, o.y, 0}));
        out.radius = circle->radius * std::max(std::fabs(s.x), std::fabs(s.y)) / kUnitsPerMetre;
        out.present = std::isfinite(out.radius) && out.radius >= kMinExtent &&
                      std::isfinite(out.centre.x) && std::isfinite(out.centre.y);
    } else if (auto* box = component_cast<BoxCollider>(&c)) {
        const float hx = box->size.x / 2, hy = box->size.y / 2;
        const Vec3 pts[4] = {{o.x - hx, o.y - hy, 0},
                             {o.x + hx, o.y - hy, 0},
                             {o.x + hx, o.y + hy, 0},
                             {o.x - hx, o.y + hy, 0}};
        Outline::Polygon& quad = out.polygons.emplace_back();
        quad.count = 4;
        for (int i = 0; i < 4; ++i) quad.corners[i] = metres(local.apply(pts[i]));
        const b2Vec2 e1 = quad.corners[1] - quad.corners[0], e2 = quad.corners[3] - quad.corners[0];
        const float l1 = e1.Length(), l2 = e2.Length();
        // Both sides long enough and not sheared flat, or Box2D cannot make a polygon.
        out.present = std::isfinite(l1) && std::isfinite(l2) && l1 >= kMinExtent &&
                      l2 >= kMinExtent && std::fabs(b2Cross(e1, e2)) >= 0.25f * l1 * l2;
        if (!out.present) out.polygons.clear();
    } else if (auto* polygon = component_cast<PolygonCollider>(&c)) {
        // Pieces scaled too thin to simulate are left out; the rest still collide.
        for (const std::vector<Vec2>& piece : polygon->pieces()) {
            Outline::Polygon& p = out.polygons.emplace_back();
            p.count = static_cast<int>(std::min<std::size_t>(piece.size(), b2_maxPolygonVertices));
            for (int i = 0; i < p.count; ++i) {
                const Vec2 corner = piece[static_cast<std::size_t>(i)];
                p.corners[i] = metres(local.apply({corner.x + o.x, corner.y + o.y, 0}));
            }
            if (!usable(p)) out.polygons.pop_back();
        }
        out.present = !out.polygons.empty();
    }
}

b2Fixture* create_fixture(b2Body& body, const Outline& outline, std::size_t index,
                          b2FixtureDef def) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    if (outline.circle) {
        circle.m_p = outline.centre;
        circle.m_radius = outline.radius;
        def.shape = &circle;
    } else {
        const Outline::Polygon& p = outline.polygons[index];
        polygon.Set(p.corners, p.count);
        def.shape = &polygon;
    }
    return body.CreateFixture(&def);
}

void reshape(b2Fixture& fixture, const Outline& outline, std::size_t index) {
    if (fixture.GetType() == b2Shape::e_circle) {
        auto* s = static_cast<b2CircleShape*>(fixture.GetShape());
        s->m_p = outline.centre;
        s->m_radius = outline.radius;
    } else {
        const Outline::Polygon& p = outline.polygons[index];
        static_cast<b2PolygonShape*>(fixture.GetShape())->Set(p.corners, p.count);
    }
}

}  // namespace pk::physics
