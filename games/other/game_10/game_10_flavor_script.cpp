// A flavour tap: the colour poured is the button's own sprite colour, so the scene decides
// how each flavour looks; the flavour's name is the button's name after "flavor_".
#include "games/other/game_10/game_10_flavor_script.h"

#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "games/other/game_10/game_10_script.h"
#include "progress/round_end.h"
#include "shell/general.h"

namespace pk::games {

using shell::General;

namespace {
// The "not quite" beat after a wrong ice cream: the cone shakes this far to each side.
constexpr float kShake = 10;
constexpr float kShakeSeconds = 0.12f;
constexpr double kNotQuiteSeconds = 0.9;
}  // namespace

const TypeInfo& Game_10_Flavor_Script::describe() {
    static const TypeInfo info =
        pk::describe<Game_10_Flavor_Script>("Game_10_Flavor_Script").build();
    return info;
}

void Game_10_Flavor_Script::on_start() {
    SoundPlayer& pop = add_idle_player(object(), "sounds/fx_pop_1");
    audio = ref_as(&pop);
}

void Game_10_Flavor_Script::on_press() {
    const int n = ++General::Game_10_Current_Flavor;
    if (n > 3) return;
    audio->play();
    const Colour colour = object().get<Sprite>().colour;
    SceneObject& scoop =
        *engine().find("temp_icecream_cone")->child("icecream_" + std::to_string(n));
    scoop.get<Sprite>().colour = colour;

    SceneObject& splash =
        engine().copy(*engine().find("PrefabSplashFx"), &*engine().find("Canvas"));
    splash.set_local_position(scoop.local_position());
    splash.get<Particles>().set_start_colour(colour);

    if (object().name().substr(std::string("flavor_").size()) != model_flavour(n))
        General::Game_10_Current_Correct_Flavors = false;
    if (n != 3) return;
    if (General::Game_10_Current_Correct_Flavors) {
        progress::count_round_with_reward_panel(engine(), engine().active_scene());
    } else {
        start_routine(NotQuite());
    }
}

Routine Game_10_Flavor_Script::NotQuite() {
    // Not the model: the child sees the scoop land and the cone shake its head, then a new
    // ice cream, the counter unchanged.
    engine().tweens().start(*engine().find("temp_icecream_cone"), move_by({kShake, {}, {}})
                                                                      .over(kShakeSeconds)
                                                                      .eased(Ease::InOutSine)
                                                                      .looping(TweenLoop::PingPong)
                                                                      .in_local());
    co_await wait_seconds(kNotQuiteSeconds);
    engine().load_scene("Game_10_Scene");
}

}  // namespace pk::games
