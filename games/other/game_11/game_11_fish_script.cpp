// Game 11's fish: a fish's bowl is "fish_bowl_" + the fish's name, so only the bowl of its
// own kind and size can take it.
#include "games/other/game_11/game_11_fish_script.h"

#include "engine/engine.h"
#include "progress/round_end.h"
#include "shell/general.h"

namespace pk::games {

using shell::General;

namespace {
constexpr int kFishPerRound = 3;
}  // namespace

const TypeInfo& Game_11_Fish_Script::describe() {
    static const TypeInfo info = pk::describe<Game_11_Fish_Script>("Game_11_Fish_Script").build();
    return info;
}

Game_11_Fish_Script::Game_11_Fish_Script()
    : DraggablePiece({.match = Match::Distance, .match_distance = 40, .clip = "sounds/fx_pop_1"}) {}

std::vector<SceneObject*> Game_11_Fish_Script::targets() {
    return {&*engine().find("fish_bowl_" + object().name())};
}

void Game_11_Fish_Script::matched(SceneObject& bowl) {
    ++General::Game_11_Current_Shape;
    audio->play();
    engine().tweens().start(object(),
                            scale_to({0.5f, 0.5f, std::nullopt}).over(0.5f).eased(Ease::OutBack));
    object().set_local_position(bowl.local_position());
    if (General::Game_11_Current_Shape != kFishPerRound) return;
    progress::count_round_with_reward_panel(engine(), engine().active_scene(),
                                            progress::kLookAtItBeat);
    engine().log("Played:" + std::to_string(General::Played));
}

}  // namespace pk::games
