// Park attraction taps on the map: each piece pings and sets the bear playing on it (the
// sandbox, slide, wheel, truck or seesaw state).
#include "hub/background_main_park_script.h"

#include <array>
#include <utility>

#include "engine/animation_player.h"
#include "engine/engine.h"
#include "engine/sound_player.h"

namespace pk::hub {

namespace {
const std::array<std::pair<const char*, const char*>, 5> kBearStates{{
    {"background_main_park_sandbox", "character_main_sandbox"},
    {"background_main_park_slide", "character_main_slide"},
    {"background_main_park_wheel", "character_main_wheel"},
    {"background_main_park_truck", "character_main_truck"},
    {"background_main_park_seesaw", "character_main_seesaw"},
}};
}  // namespace

const TypeInfo& BackgroundMainParkScript::describe() {
    static const TypeInfo info =
        pk::describe<BackgroundMainParkScript>("BackgroundMainParkScript").build();
    return info;
}

void BackgroundMainParkScript::on_press() {
    play_sound_at(engine(), "sounds/fx_ping", {0, 0, -10}, 1);
    for (const auto& [name, state] : kBearStates) {
        if (object().name() == name) {
            engine().find("BearAnimation")->get<AnimationPlayer>().play(state);
            return;
        }
    }
}

}  // namespace pk::hub
