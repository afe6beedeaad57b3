// Game 7's fruit: refused by a box of another colour, taken by its own box as soon as it
// comes close, while the finger still holds it.
#include "games/shapes/game_7/game_7_shape_script.h"

#include "engine/engine.h"
#include "games/common/pop_in.h"
#include "progress/round_end.h"
#include "shell/general.h"

namespace pk::games {

using shell::General;

namespace {
constexpr int kFruitsPerRound = 3;
const std::string kFruitPrefix = "fruit_";
const std::string kBoxPrefix = "box_";
}  // namespace

const TypeInfo& Game_7_Shape_Script::describe() {
    static const TypeInfo info = pk::describe<Game_7_Shape_Script>("Game_7_Shape_Script").build();
    return info;
}

Game_7_Shape_Script::Game_7_Shape_Script()
    : DraggablePiece({.match = Match::Distance, .match_distance = 40, .returns = Return::Always}) {}

// The box of each colour in play.
std::vector<SceneObject*> Game_7_Shape_Script::targets() {
    std::vector<SceneObject*> out;
    for (const std::string& colour : General::Game_7_List_Colors.value())
        out.push_back(&*engine().find(kBoxPrefix + colour));
    return out;
}

bool Game_7_Shape_Script::fits(const SceneObject& box) const {
    return box.name().substr(kBoxPrefix.size()) == object().name().substr(kFruitPrefix.size());
}

void Game_7_Shape_Script::matched(SceneObject& /*box*/) {
    shrink_away(object());
    if (++General::Game_7_Current_Fruit == kFruitsPerRound) {
        progress::count_round_with_reward_panel(engine(), engine().active_scene(),
                                                progress::kLookAtItBeat);
    }
}

}  // namespace pk::games
