// Game 4's piece. Other pieces stay draggable after the round has ended and may match too;
// only the first match of a scene load counts the round, so one round never lights two
// stars or stacks two reward panels.
#include "games/shapes/game_4/game_4_shape_script.h"

#include "engine/engine.h"
#include "games/common/drag.h"
#include "games/common/hint_hand.h"
#include "games/common/pop_in.h"
#include "progress/round_end.h"
#include "shell/general.h"

namespace pk::games {

namespace {
constexpr float kMatchDistance = 60;  // canvas units between the piece's and the shape's centres
}  // namespace

const TypeInfo& Game_4_Shape_Script::describe() {
    static const TypeInfo info = pk::describe<Game_4_Shape_Script>("Game_4_Shape_Script").build();
    return info;
}

void Game_4_Shape_Script::on_start() {
    OriginalPosition = object().local_position();
}

void Game_4_Shape_Script::on_press() {
    drag::grab(object(), screenPoint, offset);
    hide_hint_hand(engine());
}

void Game_4_Shape_Script::on_drag() {
    if (hit) return;
    drag::follow(object(), screenPoint, offset);
    match_gap();
}

void Game_4_Shape_Script::on_release() {
    drag::return_home(object(), OriginalPosition);
}

void Game_4_Shape_Script::match_gap() {
    // Two columns of the lower row may share a kind: any of them is a match, so the one in
    // the gap is never hidden behind the other's name.
    const std::string target = object().name() + "_missed";
    bool near = false;
    for (const SceneObject* shape : object().parent()->children())
        near = near || (shape->alive() && shape->active() && shape->name() == target &&
                        drag::within(object(), *shape, kMatchDistance));
    if (!near) return;
    hit = true;
    shrink_away(object());
    if (++shell::General::Game_4_Current_Shape == 1) {
        progress::count_round_with_reward_panel(engine(), engine().active_scene());
    }
}

}  // namespace pk::games
