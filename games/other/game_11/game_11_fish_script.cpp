// Game 11's fish: a fish's bowl is "fish_bowl_" + the fish's name, so only the bowl of its
// own kind and size can take it.
#include "games/other/game_11/game_11_fish_script.h"

#include "engine/engine.h"
#include "games/common/drag.h"
#include "progress/round_end.h"
#include "shell/general.h"

namespace pk::games {

using shell::General;

namespace {
constexpr float kBowlDistance = 40;  // canvas units between the fish's and the bowl's centres
constexpr int kFishPerRound = 3;
}  // namespace

const TypeInfo& Game_11_Fish_Script::describe() {
    static const TypeInfo info = pk::describe<Game_11_Fish_Script>("Game_11_Fish_Script").build();
    return info;
}

void Game_11_Fish_Script::on_start() {
    OriginalPosition = object().local_position();
    SoundPlayer& pop = add_idle_player(object(), "sounds/fx_pop_1");
    audioPop = ref_as(&pop);
}

void Game_11_Fish_Script::on_press() {
    if (hit) return;
    drag::grab(object(), screenPoint, offset);
}

void Game_11_Fish_Script::on_drag() {
    if (hit) return;
    drag::follow(object(), screenPoint, offset);
    match_bowl();
}

void Game_11_Fish_Script::on_release() {
    if (hit) return;
    drag::return_home(object(), OriginalPosition);
}

void Game_11_Fish_Script::match_bowl() {
    SceneObject& bowl = *engine().find("fish_bowl_" + object().name());
    if (!drag::within(object(), bowl, kBowlDistance)) return;
    hit = true;
    ++General::Game_11_Current_Shape;
    audioPop->play();
    engine().tweens().start(object(),
                            scale_to({0.5f, 0.5f, std::nullopt}).over(0.5f).eased(Ease::OutBack));
    object().set_local_position(bowl.local_position());
    if (General::Game_11_Current_Shape != kFishPerRound) return;
    progress::count_round_with_reward_panel(engine(), engine().active_scene());
    engine().log("Played:" + std::to_string(General::Played));
}

}  // namespace pk::games
