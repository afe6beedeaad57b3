// Placeholder physics: keeps the lists; the Box2D world replaces it.
#include "engine/physics.h"

#include <algorithm>
#include <vector>

namespace pk {

struct Physics::Impl {
    std::vector<Collider*> colliders;
    std::vector<Body*> bodies;
};

Physics::Physics(Engine&) : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;
void Physics::add_collider(Collider* c) { impl_->colliders.push_back(c); }
void Physics::remove_collider(Collider* c) {
    std::erase(impl_->colliders, c);
}
void Physics::add_body(Body* b) { impl_->bodies.push_back(b); }
void Physics::remove_body(Body* b) { std::erase(impl_->bodies, b); }
void Physics::advance(double) {}
void Physics::clear() {}
int Physics::moving_bodies() const { return 0; }

}  // namespace pk
