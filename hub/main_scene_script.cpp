// Main map start-up: the game buttons from the catalogue, scenery tweens, the opening animation
// and the start counter.
#include "hub/main_scene_script.h"

#include <string>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "shell/game_catalogue.h"
#include "shell/general.h"

namespace pk::hub {

using shell::General;

namespace {
// Buttons beyond this number are not part of the opening animation; they stand at their
// laid-out scale from the start.
constexpr int kOpeningButtons = 16;
constexpr float kOpeningStagger = 0.2f;
}  // namespace

const TypeInfo& MainSceneScript::describe() {
    static const TypeInfo info = pk::describe<MainSceneScript>("MainSceneScript").build();
    return info;
}

// The buttons stand on their pages from the start, as if the scene file laid them out.
void MainSceneScript::on_create() {
    for (const shell::GameEntry& game : shell::game_catalogue(engine())) {
        SceneObject& page = *engine().find("Map" + std::to_string(game.page));
        SceneObject& button = engine().instantiate("Prefab/PrefabGameButton", &page);
        button.set_name(shell::game_button(game.number));
        button.set_local_position({game.button.x, game.button.y, 0});
        button.get<Sprite>().picture = shell::button_picture(game.number);
    }
}

void MainSceneScript::on_start() {
    General::ParentalControlOn = false;
    General::Played = 0;

    Tweens& tweens = engine().tweens();
    SceneObject& pool = *engine().find("background_main_pool");
    tweens.start(
        pool,
        move_by({{}, 0.1f, {}}).over(2.0f).eased(Ease::InOutSine).looping(TweenLoop::PingPong));
    tweens.start(pool,
                 rotate_by(0.02f).over(3.0f).eased(Ease::InOutSine).looping(TweenLoop::PingPong));
    SceneObject& duck = *engine().find("background_main_duck");
    tweens.start(
        duck,
        move_by({{}, -0.1f, {}}).over(1.5f).eased(Ease::InOutSine).looping(TweenLoop::PingPong));
    tweens.start(duck,
                 rotate_by(0.015f).over(2.5f).eased(Ease::InOutSine).looping(TweenLoop::PingPong));

    if (!General::AppOpened) return;
    General::AppOpened = false;
    OpeningAnimation();
    CountStart();
}

void MainSceneScript::OpeningAnimation() {
    for (int n = 1; n <= kOpeningButtons; ++n) {
        ObjectRef button = engine().find("Game_" + std::to_string(n));
        if (!button) continue;  // a gap keeps the others' delays where they are
        button->set_local_scale({1, 1, 1});
        engine().tweens().start(*button, scale_to({50, 50, {}})
                                             .over(0.3f)
                                             .eased(Ease::Linear)
                                             .after(static_cast<float>(n) * kOpeningStagger));
    }
}

// Counts the first two starts of the application that reached the map.
void MainSceneScript::CountStart() {
    Settings& settings = engine().settings();
    const int starts = settings.get_int(shell::kRateThisApp, 0);
    if (starts == 0)
        settings.set_int(shell::kRateThisApp, 1);
    else if (starts == 1)
        settings.set_int(shell::kRateThisApp, 2);
    settings.save();
}

}  // namespace pk::hub
