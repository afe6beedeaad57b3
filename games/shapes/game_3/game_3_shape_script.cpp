// Game 3's piece: follows until matched and always flies home when let go; the match is
// the contact with its box, which lights the picture in the box and may end the round.
#include "games/shapes/game_3/game_3_shape_script.h"

#include "engine/engine.h"
#include "engine/sprite.h"
#include "games/common/drag.h"
#include "games/common/pop_in.h"
#include "progress/round_end.h"
#include "shell/general.h"

namespace pk::games {

namespace {
constexpr int kShapesPerRound = 3;
}  // namespace

const TypeInfo& Game_3_Shape_Script::describe() {
    static const TypeInfo info = pk::describe<Game_3_Shape_Script>("Game_3_Shape_Script").build();
    return info;
}

void Game_3_Shape_Script::on_start() {
    OriginalPosition = object().local_position();
    SoundPlayer& chime = add_idle_player(object(), "sounds/fx_magic_1");
    audio = ref_as(&chime);
}

void Game_3_Shape_Script::on_press() {
    held = true;
    drag::grab(object(), screenPoint, offset);
}

void Game_3_Shape_Script::on_drag() {
    if (hit) return;
    drag::follow(object(), screenPoint, offset);
}

// A matched piece flies home too, shrinking on the way if let go within half a second.
void Game_3_Shape_Script::on_release() {
    held = false;
    drag::return_home(object(), OriginalPosition);
}

void Game_3_Shape_Script::on_trigger(SceneObject& other) {
    const std::string box_name = "box_" + object().name();
    // A shape fits only the box of its own size.
    if (hit || !held || other.name() != box_name) return;
    hit = true;
    ++shell::General::Game_3_Current_Shape;
    ObjectRef canvas = engine().find("Canvas");
    SceneObject& burst = engine().instantiate("Prefab/PrefabStarFx", canvas.get());
    burst.set_local_position(object().local_position());
    audio->play();
    shrink_away(object());
    engine().find(box_name)->child(std::size_t{0})->get<Sprite>().colour = {1, 1, 1, 1};
    if (shell::General::Game_3_Current_Shape == kShapesPerRound) {
        progress::count_round_with_reward_panel(engine(), engine().active_scene());
    }
}

}  // namespace pk::games
