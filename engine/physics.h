// 2D physics on Box2D: one metre is 100 layout units, fixed steps of 1/50 s. Bodies and
// colliders follow their objects; trigger contacts that begin are queued during the step
// and dispatched after it, to the components of both objects. Which pairs touch is written
// down at the top of physics.cpp.
#pragma once

#include <cstdint>
#include <memory>

namespace pk {

class Engine;
class Collider;
class Body;

class Physics {
public:
    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void add_collider(Collider* c);
    void remove_collider(Collider* c);
    void add_body(Body* b);
    void remove_body(Body* b);

    // Runs as many fixed steps as `elapsed` seconds of game time call for (at most five;
    // a longer stall is not caught up).
    void advance(double elapsed);
    void clear();
    // Simulated bodies that are awake (the window redraws while any are).
    int moving_bodies() const;
    // The fixed steps run so far; while a step's trigger contacts are told, that step counts.
    std::uint64_t steps() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace pk
