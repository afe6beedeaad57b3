// Game 7's fruit: refused by a box of another colour, taken by its own box as soon as it
// comes close, while the finger still holds it.
#include "games/shapes/game_7/game_7_shape_script.h"

#include "engine/engine.h"
#include "games/common/drag.h"
#include "games/common/pop_in.h"
#include "progress/round_end.h"
#include "shell/general.h"

namespace pk::games {

using shell::General;

namespace {
constexpr float kMatchDistance = 40;  // canvas units between the fruit's and the box's centres
constexpr int kFruitsPerRound = 3;
const std::string kFruitPrefix = "fruit_";
}  // namespace

const TypeInfo& Game_7_Shape_Script::describe() {
    static const TypeInfo info = pk::describe<Game_7_Shape_Script>("Game_7_Shape_Script").build();
    return info;
}

void Game_7_Shape_Script::on_start() {
    OriginalPosition = object().local_position();
}

void Game_7_Shape_Script::on_press() {
    drag::grab(object(), screenPoint, offset);
}

void Game_7_Shape_Script::on_drag() {
    if (hit) return;
    drag::follow(object(), screenPoint, offset);
    match_box();
}

void Game_7_Shape_Script::on_release() {
    drag::return_home(object(), OriginalPosition);
}

void Game_7_Shape_Script::match_box() {
    const std::string own = object().name().substr(kFruitPrefix.size());
    for (const std::string& colour : General::Game_7_List_Colors.value()) {
        const bool near = drag::within(object(), *engine().find("box_" + colour), kMatchDistance);
        if (!near || colour != own) continue;
        hit = true;
        shrink_away(object());
        if (++General::Game_7_Current_Fruit == kFruitsPerRound) {
            progress::count_round_with_reward_panel(engine(), engine().active_scene());
        }
        return;
    }
}

}  // namespace pk::games
