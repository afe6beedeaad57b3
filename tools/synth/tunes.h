// The two background tunes: one turn of each loop, levelled well below the effects.
#pragma once

#include "tools/synth/dsp.h"

namespace pk::synth {

// Half the effect rate: the tunes are soft and mellow, and this halves their download.
inline constexpr int kMusicRate = 22050;

// Playful, for the map: marimba tune over off-beat chords and a bouncing bass.
Samples map_tune();
// Calmer, for the games: a flute over a music-box lullaby and slow chords.
Samples game_tune();

}  // namespace pk::synth
