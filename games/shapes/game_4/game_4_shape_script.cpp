// Game 4's piece. Other pieces stay draggable after the round has ended and may match too;
// only the first match of a scene load counts the round, so one round never lights two
// stars or stacks two reward panels.
#include "games/shapes/game_4/game_4_shape_script.h"

#include "engine/engine.h"
#include "games/common/pop_in.h"
#include "progress/round_end.h"
#include "shell/general.h"

namespace pk::games {

const TypeInfo& Game_4_Shape_Script::describe() {
    static const TypeInfo info = pk::describe<Game_4_Shape_Script>("Game_4_Shape_Script").build();
    return info;
}

Game_4_Shape_Script::Game_4_Shape_Script()
    : DraggablePiece({.match = Match::Distance,
                      .match_distance = 60,
                      .returns = Return::Always,
                      .hides_hint_hand = true}) {}

// Two columns of the lower row may share a kind: any of them is a match, so the one in the
// gap is never hidden behind the other's name.
std::vector<SceneObject*> Game_4_Shape_Script::targets() {
    const std::string name = object().name() + "_missed";
    std::vector<SceneObject*> out;
    for (SceneObject* shape : object().parent()->children())
        if (shape->alive() && shape->active() && shape->name() == name) out.push_back(shape);
    return out;
}

const SceneObject& Game_4_Shape_Script::shown_as(const SceneObject& target) const {
    const ObjectRef mark = engine().find("question");
    if (mark && distance_xy(mark->local_position(), target.local_position()) < 1) return *mark;
    return target;
}

void Game_4_Shape_Script::matched(SceneObject& /*gap*/) {
    shrink_away(object());
    if (++shell::General::Game_4_Current_Shape == 1) {
        progress::count_round_with_reward_panel(engine(), engine().active_scene());
    }
}

}  // namespace pk::games
