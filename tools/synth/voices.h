// The instruments: each renders one note into its own buffer, starting from silence and
// dying away to silence, so a caller may place it anywhere (in a clip or around a loop).
#pragma once

#include <initializer_list>

#include "tools/synth/dsp.h"

namespace pk::synth {

// One mode of a struck body: frequency ratio to the fundamental, level, decay time.
struct Partial {
    double ratio;
    double level;
    double tau;
};

// A struck or plucked tone made of decaying partials, `attack` seconds of soft onset.
// Rendered until the slowest partial is 60 dB down.
Samples struck(double hz, std::initializer_list<Partial> partials, double attack, int rate);

Samples small_bell(double hz, int rate);
// Glassy, short and bright: the grains of every sparkle.
Samples chime(double hz, double tau, int rate);
Samples marimba(double hz, int rate);
Samples music_box(double hz, int rate);
Samples wood_tap(double hz, double tau, int rate, Noise& noise);

// Held notes: `hold` seconds at full level, then their release.
Samples flute(double hz, double hold, int rate, Noise& noise);
Samples soft_pad(double hz, double hold, int rate);
Samples soft_bass(double hz, double hold, int rate);

// Scatters `count` chime grains between `from` and `to` seconds, pitches drawn from a
// major pentatonic between `low_note` and `high_note` (MIDI numbers).
void sprinkle(Samples& dst, int rate, double from, double to, int count, int low_note,
              int high_note, double gain, Noise& noise);

}  // namespace pk::synth
