// The table of clips. tools/CMakeLists.txt lists the same files as the build's outputs;
// keep the two in step.
#include "tools/synth/catalogue.h"

#include "tools/synth/effects.h"
#include "tools/synth/tunes.h"

namespace pk::synth {
namespace {

const ClipRecipe kClips[] = {
    {"sounds/fx_pop_1.wav", kEffectRate, bubble_pop},
    {"sounds/fx_pop_3.wav", kEffectRate, round_pop},
    {"sounds/fx_magic_1.wav", kEffectRate, match_sparkle},
    {"sounds/fx_magic_2.wav", kEffectRate, long_sparkle},
    {"sounds/fx_magic_5.wav", kEffectRate, launch_whoosh},
    {"sounds/fx_click_1.wav", kEffectRate, wooden_click},
    {"sounds/fx_ping.wav", kEffectRate, small_ping},
    {"sounds/fx_squeeze_toy.wav", kEffectRate, squeeze_toy},
    {"sounds/fx_pinch.wav", kEffectRate, pinch_pluck},
    {"sounds/fx_shaker.wav", kEffectRate, salt_shaker},
    {"sounds/fx_clock_long.wav", kEffectRate, clock_run},
    {"sounds/kids.wav", kEffectRate, hooray_cheer},
    {"sounds/fx_drag.wav", kEffectRate, drag_whirr},
    {"music/map_music.wav", kMusicRate, map_tune},
    {"music/game_music.wav", kMusicRate, game_tune},
};

}  // namespace

std::span<const ClipRecipe> catalogue() {
    return kClips;
}

}  // namespace pk::synth
