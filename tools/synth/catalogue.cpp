// The table of clips. tools/CMakeLists.txt lists the same clips as the build's outputs;
// keep the two in step.
#include "tools/synth/catalogue.h"

#include "tools/synth/effects.h"
#include "tools/synth/tunes.h"

namespace pk::synth {
namespace {

const ClipRecipe kClips[] = {
    {"sounds/fx_pop_1", kEffectRate, bubble_pop},
    {"sounds/fx_pop_3", kEffectRate, round_pop},
    {"sounds/fx_magic_1", kEffectRate, match_sparkle},
    {"sounds/fx_magic_2", kEffectRate, long_sparkle},
    {"sounds/fx_magic_5", kEffectRate, launch_whoosh},
    {"sounds/fx_click_1", kEffectRate, wooden_click},
    {"sounds/fx_ping", kEffectRate, small_ping},
    {"sounds/fx_squeeze_toy", kEffectRate, squeeze_toy},
    {"sounds/fx_pinch", kEffectRate, pinch_pluck},
    {"sounds/fx_shaker", kEffectRate, salt_shaker},
    {"sounds/fx_clock_long", kEffectRate, clock_run},
    {"sounds/kids", kEffectRate, hooray_cheer},
    {"sounds/fx_drag", kEffectRate, drag_whirr},
    {"music/map_music", kMusicRate, map_tune, true},
    {"music/game_music", kMusicRate, game_tune, true},
};

}  // namespace

std::span<const ClipRecipe> catalogue() {
    return kClips;
}

}  // namespace pk::synth
