// The end of a round, in the two forms the games use: the counter after every round, or
// the reward panel between rounds and the counter at the fourth.
#include "progress/round_end.h"

#include "progress/played_script.h"
#include "shell/general.h"

namespace pk::progress {

using shell::General;

namespace {
Played_Script& round_counter(Engine& engine) {
    return engine.find("Played")->get<Played_Script>();
}
}  // namespace

void count_round(Engine& engine) {
    engine.diary().add_round();
    General::Played += 1;
    round_counter(engine).UpdateScreen();
}

void count_round_with_reward_panel(Engine& engine, const std::string& next_scene) {
    Played_Script& counter = round_counter(engine);
    // The diary counts the rounds finished, also those of a toy won before.
    engine.diary().add_round();
    // A toy won on an earlier visit never reaches the fourth round again: every round ends
    // with the panel.
    if (!counter.AlreadyWon) General::Played += 1;
    if (General::Played == 4) {
        counter.UpdateScreen();
        return;
    }
    show_reward_panel(engine, next_scene);
}

void show_reward_panel(Engine& engine, const std::string& next_scene) {
    SceneObject& panel = engine.instantiate("Prefab/PrefabReward", &*engine.find("Canvas"));
    panel.child("nav_menu/RewardStarNav_ok")->get<Prefab_RewardStars_Script>().SceneLoad =
        next_scene;
}

}  // namespace pk::progress
