// Game launches and the tappable pool and duck of the map.
#include "hub/main_button_script.h"

#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "shell/effects.h"
#include "shell/general.h"

namespace pk::hub {

using shell::General;

namespace {
constexpr const char* kMapMusic = "Animal_Magic_Purple_Planet_Music";
constexpr const char* kGameMusic = "Ping_Pong_Purple_Planet_Music";
constexpr Vec3 kSoundPoint{0, 0, -10};
// The fade runs 1 s; the load follows a little later so the screen is covered first.
constexpr double kLaunchDelay = 1.5;
}  // namespace

const TypeInfo& MainButtonScript::describe() {
    static const TypeInfo info = pk::describe<MainButtonScript>("MainButtonScript").build();
    return info;
}

void MainButtonScript::on_start() {
    SoundPlayer& player = add_idle_player(object(), "sounds/fx_magic_5");
    audio = player.ref_as(&player);
    // The map's duck and pool carry this component too; only a launch needs the fader.
    if (ObjectRef fader = engine().find("transition")) {
        fader_home_ = fader->local_position();
        fader_alpha_ = fader->get<Sprite>().colour.a;
    }

    SoundPlayer& game_music = engine().find(kGameMusic)->get<SoundPlayer>();
    if (game_music.is_playing()) game_music.stop();
    SoundPlayer& map_music = engine().find(kMapMusic)->get<SoundPlayer>();
    if (General::isMusicPlaying && !map_music.is_playing()) map_music.play();
}

void MainButtonScript::on_press() {
    const std::string& name = object().name();
    if (name == "background_main_duck") {
        engine().tweens().start(object(),
                                scale_from({0.4f, 0.2f, {}}).over(0.1f).eased(Ease::Linear));
        play_sound_at(engine(), "sounds/fx_squeeze_toy", kSoundPoint, 1);
    } else if (name == "background_main_pool") {
        engine().tweens().start(object(),
                                scale_from({1.0f, {}, {}}).over(0.1f).eased(Ease::Linear));
        play_sound_at(engine(), "sounds/fx_pop_3", kSoundPoint, 1);
        object().child(std::size_t{0})->get<Particles>().play();
    } else {
        Launch();
    }
}

void MainButtonScript::Launch() {
    if (launching_) return;
    launching_ = true;
    audio->play();
    engine().tweens().start(object(), scale_to({35, 35, {}}).over(0.1f).eased(Ease::Linear));

    shell::star_burst(engine(), object().local_position(), 0.5f);

    SceneObject& fader = *engine().find("transition");
    fader.set_local_position({0, 0, 0});
    engine().tweens().start(fader, fade_from(0).over(1.0f).eased(Ease::Linear));

    engine().expect_scene(object().name() + "_Scene");
    start_routine(LoadSceneAsync(object().name() + "_Scene"));
}

Routine MainButtonScript::LoadSceneAsync(std::string levelName) {
    co_await wait_seconds(kLaunchDelay);
    // A game that is not there yet, or whose file is refused (the engine logs which and
    // why): without this the child would be left before a covered map.
    if (!engine().scene_loadable(levelName)) {
        GiveTheMapBack();
        co_return;
    }
    engine().load_scene_in_background(levelName);
    if (General::isMusicPlaying) engine().find(kGameMusic)->get<SoundPlayer>().play();
}

void MainButtonScript::GiveTheMapBack() {
    SceneObject& fader = *engine().find("transition");
    const ObjectRef fader_ref = fader.ref();
    const Vec3 home = fader_home_;
    const float alpha = fader_alpha_;
    engine().tweens().start(
        fader, fade_to(0).over(0.4f).eased(Ease::Linear).then([fader_ref, home, alpha] {
            // Parked as laid out, ready for the next launch.
            if (SceneObject* f = fader_ref.get()) {
                f->set_local_position(home);
                f->get<Sprite>().colour.a = alpha;
            }
        }));
    engine().tweens().start(object(), scale_to({50, 50, {}}).over(0.2f).eased(Ease::OutBack));
    launching_ = false;
    SoundPlayer& map_music = engine().find(kMapMusic)->get<SoundPlayer>();
    if (General::isMusicPlaying && !map_music.is_playing()) map_music.play();
}

}  // namespace pk::hub
