// Mixes notes into a buffer that is one turn of a loop: a note that rings past the end
// carries on at the start, and the room sound is computed as if the loop had already been
// playing, so the last sample leads into the first with no seam.
#pragma once

#include <functional>
#include <vector>

#include "tools/synth/dsp.h"
#include "tools/synth/score.h"

namespace pk::synth {

// Renders one note: its frequency and how long it is held, in seconds.
using Instrument = std::function<Samples(double hz, double hold)>;

class LoopMixer {
public:
    LoopMixer(double bpm, double beats, int rate);

    std::size_t beat_sample(double beat) const;
    double beat_seconds() const { return 60.0 / bpm_; }

    void play(const Event& event, const Instrument& instrument, double gain);
    void play(const std::vector<Event>& events, const Instrument& instrument, double gain);

    // Adds a soft room to the loop, levels its peak to `peak_db` and hands it over.
    Samples finish(double reverb_mix, double peak_db);

private:
    double bpm_;
    int rate_;
    Samples mix_;
};

}  // namespace pk::synth
