// Game 6's piece: a wrong shape over the question mark is refused and flies home when let
// go; the answer is taken as soon as it comes close, while the finger still holds it.
#include "games/shapes/game_6/game_6_shape_script.h"

#include "engine/engine.h"
#include "games/common/drag.h"
#include "games/common/pop_in.h"
#include "progress/round_end.h"
#include "shell/general.h"

namespace pk::games {

namespace {
constexpr float kMatchDistance = 40;  // canvas units between the piece's and the mark's centres
}  // namespace

const TypeInfo& Game_6_Shape_Script::describe() {
    static const TypeInfo info = pk::describe<Game_6_Shape_Script>("Game_6_Shape_Script").build();
    return info;
}

void Game_6_Shape_Script::on_start() {
    OriginalPosition = object().local_position();
}

void Game_6_Shape_Script::on_press() {
    drag::grab(object(), screenPoint, offset);
}

void Game_6_Shape_Script::on_drag() {
    if (hit) return;
    drag::follow(object(), screenPoint, offset);
    match_question();
}

void Game_6_Shape_Script::on_release() {
    drag::return_home(object(), OriginalPosition);
}

void Game_6_Shape_Script::match_question() {
    const std::string& answer = shell::General::Game_6_Current_Shape;
    if (!drag::within(object(), *engine().find("question_" + answer), kMatchDistance)) return;
    if (object().name() != answer) return;
    hit = true;
    shrink_away(object());
    progress::count_round_with_reward_panel(engine(), engine().active_scene());
}

}  // namespace pk::games
