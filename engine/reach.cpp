// The walk that holds a whole template to the parking rule.
#include "engine/reach.h"

#include <sstream>

#include "engine/engine_host.h"

namespace pk {

namespace {

// Depth first: an object's own colliders are tested before its children's, and the first
// offender's description is passed straight up, ending the walk. An empty string means nothing was
// found.
std::string within(const SceneObject& o, Vec2 centre) {
    // Returning here skips the children too, so a switched-off object hides its whole branch.
    // Testing only its own flag is enough below the root, because each parent passed this test
    // first.
    if (!o.alive() || !o.active_self()) return {};
    for (const auto& component : o.components()) {
        auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider || !collider->enabled) continue;
        if (parked_out_of_reach(*collider, centre)) continue;
        const Bounds box = collider->world_bounds();
        std::ostringstream where;
        where << o.path() << " (x " << box.min.x << " to " << box.max.x << ", y " << box.min.y
              << " to " << box.max.y << ")";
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
