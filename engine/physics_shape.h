// Internal to the physics: where an object and its collider lie in Box2D's terms (metres,
// a body frame of position and rotation, the collider's outline in that frame), and the
// Box2D shape made from an outline. Game code never includes this.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/math.h"

namespace pk {

class Collider;
class SceneObject;

namespace physics {

constexpr float kUnitsPerMetre = 100.0f;

// An object's place in the world as a body frame: position and rotation, no scale.
struct Pose {
    float x = NAN, y = NAN, degrees = NAN;
    bool finite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(degrees); }
    b2Vec2 position() const { return {x / kUnitsPerMetre, y / kUnitsPerMetre}; }
    float angle() const { return degrees * kDegToRad; }
    friend bool operator==(const Pose&, const Pose&) = default;
};

Pose pose_of(const SceneObject& o);

// What an object's place in the world is made of: its own local transform and those of its
// ancestors. While none of them changes, neither does its world matrix nor anything made from
// it, so a step need not make them again (a pile of 200 shapes would redo 200 of each).
class TransformKey {
public:
    // Whether `o` and its ancestors stand as they did when the key was taken. Positions count
    // only below `frame` (an ancestor of `o`, or `o` itself): a collider's outline in its
    // body's frame stays the same wherever the body goes. All of them count without a frame.
    bool matches(const SceneObject& o, const SceneObject* frame = nullptr) const;
    void take(const SceneObject& o);
    void clear() { levels_.clear(); }

private:
    struct Level {
        const SceneObject* object;
        Vec3 position;
        float rotation;
        Vec3 scale;
    };
    std::vector<Level> levels_;  // the object first, the root last
};

// A collider's outline in its body's frame, in metres: a circle, or convex polygons (one
// for a box, one or more for a polygon collider), one fixture each. Not present when the
// collider is scaled too small for Box2D (a scale of 0 in x or y among them): then it has no
// fixture. Filled in place, so that a step reuses its storage.
struct Outline {
    bool present = false;
    bool circle = false;
    b2Vec2 centre = b2Vec2(0, 0);  // b2Vec2's constructor leaves it uninitialised
    float radius = 0;
    struct Polygon {
        b2Vec2 corners[b2_maxPolygonVertices];
        int count = 0;
    };
    std::vector<Polygon> polygons;

    // Equal but for rounding noise (which must not count as a new scale).
    bool close_to(const Outline& o) const;
    // The fixtures this outline makes.
    std::size_t shape_count() const { return !present ? 0 : circle ? 1 : polygons.size(); }
};

// The outline of `c` in the frame of the body whose object is `frame_object`, into `out`.
void outline_of(const Collider& c, const SceneObject& frame_object, Outline& out);

// A new fixture on `body` with the outline's shape number `index` and the rest from `def`.
b2Fixture* create_fixture(b2Body& body, const Outline& outline, std::size_t index,
                          b2FixtureDef def);
// Changes the fixture's shape in place, so it keeps its contacts.
void reshape(b2Fixture& fixture, const Outline& outline, std::size_t index);

}  // namespace physics
}  // namespace pk
