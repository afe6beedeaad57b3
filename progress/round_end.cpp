// The end of a round, in the two forms the games use: the counter after every round, or
// the reward panel between rounds and the counter at the fourth.
#include "progress/round_end.h"

#include <cmath>

#include "engine/sprite.h"
#include "progress/played_script.h"
#include "shell/general.h"

namespace pk::progress {

using shell::General;

namespace {
// Between the won toy and the panel's button.
constexpr float kClearance = 12;

Played_Script& round_counter(Engine& engine) {
    return engine.find("Played")->get<Played_Script>();
}

// A panel that comes while the counter shows the won toy (the find games' fourth find) puts
// its button, the way on, below the toy grown in the middle of the screen, not over it.
void stand_clear_of_the_won_toy(Engine& engine, SceneObject& panel, const SceneObject& button) {
    const SceneObject& toy = *engine.find("Played")->child("reward_toy");
    const auto toy_size = engine.picture_size(toy.get<Sprite>().picture);
    const auto button_size = engine.picture_size(button.get<Sprite>().picture);
    if (!toy_size || !button_size) return;
    SceneObject& way_on = *panel.child("nav_menu");
    const float button_half = button_size->y * std::abs(button.lossy_scale().y) / 2;
    const float toy_bottom = toy.position().y - toy_size->y * kWonToyScale / 2;
    const Vec3 at = way_on.position();
    way_on.set_position({at.x, toy_bottom - kClearance - button_half, at.z});
}
}  // namespace

void count_round(Engine& engine) {
    engine.diary().add_round();
    General::Played += 1;
    round_counter(engine).UpdateScreen();
}

void count_round_with_reward_panel(Engine& engine, const std::string& next_scene,
                                   double beat_seconds) {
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
    if (beat_seconds <= 0) {
        show_reward_panel(engine, next_scene);
        return;
    }
    // The counter's routine, so the panel comes whatever becomes of the piece that ended the
    // round.
    counter.start_routine(counter.RewardPanelAfter(beat_seconds, next_scene));
}

void show_reward_panel(Engine& engine, const std::string& next_scene) {
    SceneObject& panel = engine.instantiate("Prefab/PrefabReward", &*engine.find("Canvas"));
    SceneObject& button = *panel.child("nav_menu/RewardStarNav_ok");
    button.get<Prefab_RewardStars_Script>().SceneLoad = next_scene;
    if (round_counter(engine).ShowsTheWin()) stand_clear_of_the_won_toy(engine, panel, button);
}

}  // namespace pk::progress
