// The pop-in and the shrink of the shape games' pieces.
#include "games/common/pop_in.h"

#include "engine/engine.h"
#include "engine/layout_rect.h"
#include "shell/effects.h"

namespace pk::games {

SceneObject& pop_in_copy(const SceneObject& temp, SceneObject& parent, Vec2 at, float size,
                         float delay, const std::string& clip) {
    Engine& engine = parent.engine();
    SceneObject& copy = engine.copy(temp, &parent);
    shell::pop_in(copy, {size, size}, delay, clip);
    // `temp` must carry a LayoutRect: the copy is placed through it, so `at` is relative to its
    // anchors, not a world point.
    copy.get<LayoutRect>().set_anchored_position(at);
    return copy;
}

void shrink_away(SceneObject& obj, float seconds) {
    // The empty z keeps that scale as it is. Nothing here deactivates or destroys the object once
    // it has shrunk.
    obj.engine().tweens().start(obj,
                                scale_to({0, 0, std::nullopt}).over(seconds).eased(Ease::OutBack));
}

}  // namespace pk::games
