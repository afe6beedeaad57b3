// The pop-in and the shrink of the shape games' pieces.
#include "games/common/pop_in.h"

#include "engine/engine.h"
#include "engine/layout_rect.h"
#include "engine/sound_player.h"

namespace pk::games {

SceneObject& pop_in_copy(const SceneObject& temp, SceneObject& parent, Vec2 at, float size,
                         float delay, const std::string& clip) {
    Engine& engine = parent.engine();
    SceneObject& copy = engine.copy(temp, &parent);
    copy.set_local_scale({0, 0, 0});
    engine.tweens().start(
        copy, scale_to({size, size, std::nullopt}).over(0.5f).eased(Ease::OutBack).after(delay));
    copy.get<LayoutRect>().set_anchored_position(at);
    // The pop sounds as the piece grows.
    add_idle_player(copy, clip).play_delayed(delay);
    return copy;
}

void shrink_away(SceneObject& obj, float seconds) {
    obj.engine().tweens().start(obj,
                                scale_to({0, 0, std::nullopt}).over(seconds).eased(Ease::OutBack));
}

}  // namespace pk::games
