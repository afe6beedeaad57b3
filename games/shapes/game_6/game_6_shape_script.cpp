// Game 6's piece: a wrong shape over the question mark is refused and flies home when let
// go; the answer is taken as soon as it comes close, while the finger still holds it.
#include "games/shapes/game_6/game_6_shape_script.h"

#include "engine/engine.h"
#include "games/common/pop_in.h"
#include "progress/round_end.h"
#include "shell/general.h"

namespace pk::games {

using shell::General;

const TypeInfo& Game_6_Shape_Script::describe() {
    static const TypeInfo info = pk::describe<Game_6_Shape_Script>("Game_6_Shape_Script").build();
    return info;
}

Game_6_Shape_Script::Game_6_Shape_Script()
    : DraggablePiece({.match = Match::Distance, .match_distance = 40, .returns = Return::Always}) {}

std::vector<SceneObject*> Game_6_Shape_Script::targets() {
    return {&*engine().find("question_" + General::Game_6_Current_Shape)};
}

bool Game_6_Shape_Script::fits(const SceneObject& /*question*/) const {
    return object().name() == General::Game_6_Current_Shape;
}

void Game_6_Shape_Script::matched(SceneObject& /*question*/) {
    shrink_away(object());
    progress::count_round_with_reward_panel(engine(), engine().active_scene());
}

}  // namespace pk::games
