// Loop mixing and a small Schroeder room (four damped combs, two all-passes) run around
// the loop twice: the first turn only fills the delay lines, the second is kept.
#include "tools/synth/loop_mixer.h"

#include <cmath>

#include "tools/synth/exact_math.h"

namespace pk::synth {
namespace {

class Comb {
public:
    Comb(std::size_t length, double feedback, double damp)
        : line_(length, 0.0), feedback_(feedback), damp_(damp) {}
    double process(double x) {
        const double y = line_[pos_];
        store_ = y + damp_ * (store_ - y);
        line_[pos_] = x + feedback_ * store_;
        if (++pos_ == line_.size()) pos_ = 0;
        return y;
    }

private:
    Samples line_;
    double feedback_, damp_, store_ = 0.0;
    std::size_t pos_ = 0;
};

class AllPass {
public:
    explicit AllPass(std::size_t length) : line_(length, 0.0) {}
    double process(double x) {
        const double delayed = line_[pos_];
        line_[pos_] = x + 0.5 * delayed;
        if (++pos_ == line_.size()) pos_ = 0;
        return delayed - 0.5 * x;
    }

private:
    Samples line_;
    std::size_t pos_ = 0;
};

}  // namespace

LoopMixer::LoopMixer(double bpm, double beats, int rate)
    : bpm_(bpm), rate_(rate), mix_(sample_count(beats * 60.0 / bpm, rate), 0.0) {}

std::size_t LoopMixer::beat_sample(double beat) const {
    return sample_count(beat * beat_seconds(), rate_);
}

void LoopMixer::play(const Event& event, const Instrument& instrument, double gain) {
    // Held notes let go a little before the next beat so repeated notes stay distinct.
    const double hold = event.beats * beat_seconds() - 0.05;
    for (int note : event.notes) {
        mix_wrapped(mix_, instrument(note_hz(note), hold > 0.02 ? hold : 0.02),
                    beat_sample(event.beat), gain);
    }
}

void LoopMixer::play(const std::vector<Event>& events, const Instrument& instrument, double gain) {
    for (const Event& event : events) play(event, instrument, gain);
}

Samples LoopMixer::finish(double reverb_mix, double peak_db) {
    // Delay lengths in milliseconds, mutually prime in samples at any of our rates.
    const double scale = rate_ / 1000.0;
    const auto len = [&](double ms) { return static_cast<std::size_t>(ms * scale) | 1u; };
    Comb combs[4] = {{len(25.3), 0.80, 0.3},
                     {len(26.9), 0.80, 0.3},
                     {len(28.9), 0.79, 0.3},
                     {len(30.7), 0.78, 0.3}};
    AllPass passes[2] = {AllPass(len(12.6)), AllPass(len(10.0))};
    OnePole dark;
    dark.tune(3500.0, rate_);
    Samples out(mix_.size(), 0.0);
    for (int turn = 0; turn < 2; ++turn) {
        for (std::size_t i = 0; i < mix_.size(); ++i) {
            const double x = dark.low(mix_[i]);
            double wet = 0.0;
            for (Comb& c : combs) wet += c.process(x);
            for (AllPass& a : passes) wet = a.process(wet);
            out[i] = mix_[i] + reverb_mix * 0.25 * wet;
        }
    }
    normalise_peak(out, peak_db);
    return out;
}

}  // namespace pk::synth
