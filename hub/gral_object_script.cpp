// The ringing clock on the map: a tap rings it once, with its sound, and a tap while it is
// still ringing is ignored.
#include "hub/gral_object_script.h"

#include "engine/animation_player.h"
#include "engine/engine.h"
#include "engine/sound_player.h"

namespace pk::hub {

namespace {
constexpr const char* kRinging = "clock_animation";
}

const TypeInfo& GralObjectScript::describe() {
    static const TypeInfo info = pk::describe<GralObjectScript>("GralObjectScript").build();
    return info;
}

void GralObjectScript::on_press() {
    if (object().name() != "clock_shapes") return;
    AnimationPlayer& player = object().get<AnimationPlayer>();
    if (player.current_state() == kRinging) return;
    player.play(kRinging);
    play_sound_at(engine(), "sounds/fx_clock_long", {0, 0, -10}, 0.3f);
}

}  // namespace pk::hub
