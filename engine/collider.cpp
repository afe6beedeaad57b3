// Collider geometry for presses, and the descriptions of colliders and bodies.
#include "engine/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_host.h"
#include "engine/physics.h"
#include "engine/polygon.h"
#include "engine/scene_file.h"
#include "engine/view.h"

namespace pk {

// Describes the colliders and bodies by field name, answers point tests, distances and world boxes
// for each shape, and enters the components in the physics while they are attached. The geometry
// keeps no world-space copy: each query starts from the object's current world matrix, so a moved
// or scaled object needs no update call. Boxes and polygons are tested in local space through the
// inverse matrix, circles in world space. A polygon's outline and its convex pieces are replaced
// together by one setter, which also raises the revision.
const TypeInfo& CircleCollider::describe() {
    static const TypeInfo info = pk::describe<CircleCollider>("CircleCollider")
                                     .field("enabled", &CircleCollider::enabled)
                                     .field("trigger", &CircleCollider::trigger)
                                     .field("offset", &CircleCollider::offset)
                                     .field("layer", &CircleCollider::layer)
                                     .field("radius", &CircleCollider::radius, {0, kMaxPosition})
                                     .build();
    return info;
}

const TypeInfo& BoxCollider::describe() {
    static const TypeInfo info = pk::describe<BoxCollider>("BoxCollider")
                                     .field("enabled", &BoxCollider::enabled)
                                     .field("trigger", &BoxCollider::trigger)
                                     .field("offset", &BoxCollider::offset)
                                     .field("layer", &BoxCollider::layer)
                                     .field("size", &BoxCollider::size, {0, kMaxPosition})
                                     .build();
    return info;
}

const TypeInfo& PolygonCollider::describe() {
    static const TypeInfo info =
        pk::describe<PolygonCollider>("PolygonCollider")
            .field("enabled", &PolygonCollider::enabled)
            .field("trigger", &PolygonCollider::trigger)
            .field("offset", &PolygonCollider::offset)
            .field("layer", &PolygonCollider::layer)
            .property("points", &PolygonCollider::points, &PolygonCollider::set_points)
            .checked(&outline_problem)
            .build();
    return info;
}

const TypeInfo& Body::describe() {
    static const TypeInfo info = pk::describe<Body>("Body")
                                     .field("simulated", &Body::simulated)
                                     .field("gravity_scale", &Body::gravity_scale)
                                     .field("mass", &Body::mass)
                                     .field("fixed_rotation", &Body::fixed_rotation)
                                     .field("friction", &Body::friction)
                                     .field("bounciness", &Body::bounciness)
                                     .field("kind", &Body::kind)
                                     .build();
    return info;
}

// A circle stays a circle under uneven scale: the larger absolute axis scale sets the radius, so
// radius 0.5 at scale (2, -3) reaches 1.5. The distance and the world box use the same rule and
// must change with it.
bool CircleCollider::contains(Vec2 p) const {
    const Affine m = object().world_matrix();
    const Vec3 centre = m.apply({offset.x, offset.y, 0});
    const Vec3 s = m.lossy_scale();
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    // Without the test for r > 0, a circle scaled to nothing would still contain its own centre,
    // because the comparison includes the edge.
    return r > 0 && std::hypot(p.x - centre.x, p.y - centre.y) <= r;
}

// On each axis the largest of the two signed gaps and 0 is the distance outside the box. For a box
// from (0, 0) to (10, 10) and the point (13, 14) the gaps are 3 and 4, so the result is 5. For a
// rotated shape this measures to the surrounding box, which can give 0 for a point that contains()
// rejects.
float Collider::distance(Vec2 p) const {
    const Bounds b = world_bounds();
    const float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
    const float dy = std::max({b.min.y - p.y, 0.0f, p.y - b.max.y});
    return std::hypot(dx, dy);
}

float CircleCollider::distance(Vec2 p) const {
    const Affine m = object().world_matrix();
    const Vec3 centre = m.apply({offset.x, offset.y, 0});
    const Vec3 s = m.lossy_scale();
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return std::max(0.0f, std::hypot(p.x - centre.x, p.y - centre.y) - r);
}

Bounds CircleCollider::world_bounds() const {
    const Affine m = object().world_matrix();
    const Vec3 centre = m.apply({offset.x, offset.y, 0});
    const Vec3 s = m.lossy_scale();
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return {{centre.x - r, centre.y - r}, {centre.x + r, centre.y + r}};
}

// All four corners go through the matrix, since under rotation any of them can be the extreme one:
// a unit square turned by 45 degrees gets a box about 1.41 wide. The inverted infinite start makes
// the first corner set both ends.
Bounds BoxCollider::world_bounds() const {
    const Affine m = object().world_matrix();
    Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const float sx : {-0.5f, 0.5f}) {
        for (const float sy : {-0.5f, 0.5f}) {
            const Vec3 corner = m.apply({offset.x + sx * size.x, offset.y + sy * size.y, 0});
            b.min = {std::min(b.min.x, corner.x), std::min(b.min.y, corner.y)};
            b.max = {std::max(b.max.x, corner.x), std::max(b.max.y, corner.y)};
        }
    }
    return b;
}

// One axis is enough to put the box out of reach. The comparisons are strict, so a box that just
// touches the edge of the square still counts as within reach.
bool parked_out_of_reach(const Collider& collider, Vec2 centre) {
    const Bounds b = collider.world_bounds();
    return b.min.x > centre.x + kOutOfReach || b.max.x < centre.x - kOutOfReach ||
           b.min.y > centre.y + kOutOfReach || b.max.y < centre.y - kOutOfReach;
}

bool BoxCollider::contains(Vec2 p) const {
    const Affine m = object().world_matrix();
    // A box scaled to nothing covers no point (its inverse would map every point inside).
    if (m.a * m.d - m.b * m.c == 0) return false;
    const Affine inv = m.inverse();
    const Vec3 local = inv.apply({p.x, p.y, 0});
    // The edge belongs to the box: with size.x 2 and offset.x 3, local x from 2 to 4 inclusive is
    // inside.
    return std::fabs(local.x - offset.x) <= size.x * 0.5f &&
           std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

namespace {
// Box2D's most corners in one polygon.
constexpr std::size_t kMaxPieceCorners = 8;
}  // namespace

// A unit square, like a BoxCollider's default size.
PolygonCollider::PolygonCollider() {
    // Going through the setter fills the pieces too, so a new collider has both from the start and
    // its revision is already 1.
    set_points({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
}

// The outline is checked before any member changes, so a rejected one leaves the old points,
// pieces and revision as they were. The pieces must be cut before the move, which empties the
// parameter.
void PolygonCollider::set_points(std::vector<Vec2> points) {
    const std::string problem = outline_problem(points);
    if (!problem.empty()) throw_fault("the outline of PolygonCollider " + problem);
    pieces_ = convex_pieces(points, kMaxPieceCorners);
    points_ = std::move(points);
    ++revision_;
}

Bounds PolygonCollider::world_bounds() const {
    const Affine m = object().world_matrix();
    Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    // The outline's own corners are enough, as no part of a polygon reaches beyond them, concave
    // or not.
    for (const Vec2 corner : points_) {
        const Vec3 w = m.apply({offset.x + corner.x, offset.y + corner.y, 0});
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y)};
    }
    return b;
}

bool PolygonCollider::contains(Vec2 p) const {
    const Affine m = object().world_matrix();
    if (m.a * m.d - m.b * m.c == 0) return false;
    const Vec3 local = m.inverse().apply({p.x, p.y, 0});
    // The stored points leave out the offset, so it is taken off the local point instead of being
    // added to every corner.
    return inside_outline(points_, {local.x - offset.x, local.y - offset.y});
}

// The physics is handed this component's own pointer, so each attach needs its matching detach;
// the same holds for the other shapes and for bodies.
void CircleCollider::on_attach() {
    host_of(engine()).physics().add_collider(this);
}
void CircleCollider::on_detach() {
    host_of(engine()).physics().remove_collider(this);
}
void BoxCollider::on_attach() {
    host_of(engine()).physics().add_collider(this);
}
void BoxCollider::on_detach() {
    host_of(engine()).physics().remove_collider(this);
}
void PolygonCollider::on_attach() {
    host_of(engine()).physics().add_collider(this);
}
void PolygonCollider::on_detach() {
    host_of(engine()).physics().remove_collider(this);
}
void Body::on_attach() {
    host_of(engine()).physics().add_body(this);
}
void Body::on_detach() {
    host_of(engine()).physics().remove_body(this);
}

// Forces add up while they are pending: (0, 1000) followed by (500, 0) leaves (500, 1000). The
// velocity does not change here.
void Body::add_force(Vec2 force) {
    pending_force = pending_force + force;
}
Vec2 Body::velocity() const {
    return current_velocity;
}

}  // namespace pk
