// The round counter: stars lit from General.Played, the reward toy won at the fourth round,
// and the reward panel's star button that leads to the next round.
#include "progress/played_script.h"

#include "engine/engine.h"
#include "engine/sprite.h"
#include "progress/round_end.h"
#include "shell/effects.h"
#include "shell/general.h"

namespace pk::progress {

using shell::General;

namespace {

constexpr Colour kLit{1, 1, 1, 1};
constexpr Colour kUnlit{0.5f, 0.5f, 0.5f, 0.5f};

std::string star_name(int n) {
    return "played_" + std::to_string(n);
}

std::string this_games_key(Engine& engine) {
    return shell::reward_toy_key(shell::reward_number(engine.active_scene()));
}

// The toy is won for good; the play diary notes it on the visit that first won it.
void win_toy(Engine& engine, const std::string& key) {
    if (engine.settings().get_int(key, 0) != 1) engine.diary().add_toy_won();
    engine.settings().set_int(key, 1);
}

}  // namespace

const TypeInfo& Played_Script::describe() {
    static const TypeInfo info = pk::describe<Played_Script>("Played_Script")
                                     .field("AlreadyWon", &Played_Script::AlreadyWon)
                                     .method("UpdateScreen", &Played_Script::UpdateScreen)
                                     .build();
    return info;
}

void Played_Script::on_start() {
    SoundPlayer& player = add_idle_player(object());
    audio = player.ref_as(&player);

    for (int j = 1; j <= 4; ++j) {
        Sprite& star = object().child(star_name(j))->get<Sprite>();
        star.colour = kLit;
        if (General::Played < j) star.colour = kUnlit;
    }

    const std::string key = this_games_key(engine());
    // A game that reloaded its scene right after the fourth round: the toy is won and the
    // child goes back to the map. The load happens at the end of the frame, so the counter
    // is still set up below.
    if (General::Played == 4) {
        win_toy(engine(), key);
        engine().load_scene("MainScene");
    }

    const std::string picture = "rewards/reward_" + shell::reward_number(engine().active_scene());
    object().child("reward_toy_shadow")->get<Sprite>().picture = picture;
    object().child("reward_toy")->get<Sprite>().picture = picture;

    AlreadyWon = engine().settings().get_int(key, 0) == 1;
    if (AlreadyWon) {
        object().child("reward_toy_shadow")->get<Sprite>().colour = kLit;
        for (int j = 1; j <= 4; ++j) object().child(star_name(j))->get<Sprite>().colour = kLit;
    }
}

void Played_Script::UpdateScreen() {
    if (AlreadyWon) return;
    const int played = General::Played;
    for (int i = 1; i <= 4; ++i) {
        // Stars are only ever lit here; the next start of the scene sets them afresh.
        if (played >= i) object().child(star_name(i))->get<Sprite>().colour = kLit;
        if (i == played) {
            audio->play_one_shot("sounds/fx_magic_1", 1.0f);
            shell::star_burst(engine(), object().child(star_name(i))->local_position(), 0.6f);
        }
    }
    if (played != 4) return;

    // The win. The key is written without an explicit save: the store commits every write.
    shows_the_win_ = true;
    win_toy(engine(), this_games_key(engine()));
    audio->play_one_shot("sounds/kids", 0.5f);

    SceneObject& square = *object().child("Played_Background_Square");
    square.set_local_position({0, 0, 0});
    engine().tweens().start(square, fade_from(0).over(1.5f).eased(Ease::Linear));

    SceneObject& toy = *object().child("reward_toy");
    engine().tweens().start(toy, scale_to({kWonToyScale, kWonToyScale, {}})
                                     .over(1.0f)
                                     .eased(Ease::Linear)
                                     .after(1.0f)
                                     .in_local());
    engine().tweens().start(toy,
                            rotate_by(1).over(2.0f).after(1.0f).in_local().eased(Ease::OutExpo));

    start_routine(NewScene());
}

Routine Played_Script::RewardPanelAfter(double seconds, std::string next_scene) {
    co_await wait_seconds(seconds);
    show_reward_panel(engine(), next_scene);
}

Routine Played_Script::NewScene() {
    co_await wait_seconds(5);
    engine().load_scene("PlayRoom_Scene");
}

const TypeInfo& Prefab_RewardStars_Script::describe() {
    static const TypeInfo info =
        pk::describe<Prefab_RewardStars_Script>("Prefab_RewardStars_Script")
            .field("SceneLoad", &Prefab_RewardStars_Script::SceneLoad)
            .build();
    return info;
}

void Prefab_RewardStars_Script::on_start() {
    SoundPlayer& player = add_idle_player(object());
    audio = player.ref_as(&player);
    audio->play_one_shot("sounds/kids", 0.5f);
    audio->play_one_shot("sounds/fx_magic_2", 1.0f);
}

void Prefab_RewardStars_Script::on_press() {
    engine().load_scene(SceneLoad);
}

}  // namespace pk::progress
