// The reach square and the walk that tests a template against it.
#include "engine/reach.h"

#include <sstream>

#include "engine/engine.h"

namespace pk {

bool out_of_reach(const WorldBox& box, Vec2 c) {
    return box.max.x <= c.x - kReachHalfSide || box.min.x >= c.x + kReachHalfSide ||
           box.max.y <= c.y - kReachHalfSide || box.min.y >= c.y + kReachHalfSide;
}

namespace {

std::string within(const SceneObject& o, Vec2 centre) {
    if (!o.alive() || !o.active_self()) return {};
    for (const auto& component : o.components()) {
        auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider || !collider->enabled) continue;
        // A shape that cannot tell its extent counts by its object's position.
        const Vec3 p = o.position();
        const WorldBox box = collider->world_bounds().value_or(WorldBox{{p.x, p.y}, {p.x, p.y}});
        if (out_of_reach(box, centre)) continue;
        std::ostringstream where;
        where << o.path() << " (x " << box.min.x << " to " << box.max.x << ", y " << box.min.y << " to " << box.max.y << ")";
        return where.str();
    }
    for (const SceneObject* child : o.children())
        if (auto found = within(*child, centre); !found.empty()) return found;
    return {};
}

}  // namespace

std::string collider_within_reach(const SceneObject& root) {
    ObjectRef camera = root.engine().find("Main Camera");
    if (!camera) return {};
    const Vec3 c = camera->position();
    return within(root, {c.x, c.y});
}

}  // namespace pk
