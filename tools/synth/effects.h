// The game's sound effects, each finished (faded, levelled) at the effect rate.
#pragma once

#include "tools/synth/dsp.h"

namespace pk::synth {

inline constexpr int kEffectRate = 44100;

// Taps, pops and toys (effects_taps.cpp).
Samples bubble_pop();
Samples round_pop();
Samples wooden_click();
Samples small_ping();
Samples squeeze_toy();
Samples pinch_pluck();
Samples salt_shaker();
Samples clock_run();

// Sparkles, cheers and whirrs (effects_magic.cpp).
Samples match_sparkle();
Samples long_sparkle();
Samples launch_whoosh();
Samples hooray_cheer();
Samples drag_whirr();

}  // namespace pk::synth
