// Instrument timbres. Struck instruments are sums of decaying partials whose ratios follow
// the real bodies loosely (bar, tine, bell); held ones are a few harmonics with vibrato.
#include "tools/synth/voices.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/exact_math.h"

namespace pk::synth {

Samples struck(double hz, std::initializer_list<Partial> partials, double attack, int rate) {
    double longest = 0.0;
    for (const Partial& p : partials) longest = std::max(longest, p.tau);
    Samples out = silence(attack + 6.9 * longest, rate);
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        if (f >= 0.45 * rate) continue;  // would alias
        const double step = f / rate;
        const std::size_t n = std::min(out.size(), sample_count(attack + 6.9 * p.tau, rate));
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / rate;
            out[i] +=
                p.level * decay(t - attack, p.tau) * sin_cycles(step * static_cast<double>(i));
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] *= rise(static_cast<double>(i) / rate, attack);
    }
    fade_ends(out, rate, 0.0, 0.005);
    return out;
}

Samples small_bell(double hz, int rate) {
    // A hand bell's modes, the fundamental doubled 1.3 Hz apart for a slow shimmer.
    return struck(hz,
                  {{1.0, 1.0, 0.32},
                   {1.0 + 1.3 / hz, 0.5, 0.30},
                   {2.08, 0.35, 0.16},
                   {3.03, 0.12, 0.09},
                   {4.16, 0.10, 0.05},
                   {5.43, 0.05, 0.03}},
                  0.002, rate);
}

Samples chime(double hz, double tau, int rate) {
    return struck(hz, {{1.0, 1.0, tau}, {2.0, 0.22, tau * 0.5}, {4.07, 0.08, tau * 0.25}}, 0.0015,
                  rate);
}

Samples marimba(double hz, int rate) {
    // A tuned bar: the second mode sits near four times the first, the third near ten.
    return struck(hz, {{1.0, 1.0, 0.30}, {3.93, 0.22, 0.06}, {9.2, 0.05, 0.015}}, 0.0025, rate);
}

Samples music_box(double hz, int rate) {
    // A steel tine: long and pure, with a faint inharmonic ping at the strike.
    return struck(hz, {{1.0, 1.0, 0.55}, {2.0, 0.12, 0.25}, {5.9, 0.10, 0.04}}, 0.0015, rate);
}

Samples wood_tap(double hz, double tau, int rate, Noise& noise) {
    // A wood block: two quickly damped modes over a tiny burst of softened noise.
    Samples out = struck(hz, {{1.0, 1.0, tau}, {2.71, 0.45, tau * 0.45}}, 0.0008, rate);
    OnePole soften;
    soften.tune(hz * 3.0, rate);
    const std::size_t burst = std::min(out.size(), sample_count(0.004, rate));
    for (std::size_t i = 0; i < burst; ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] += 0.5 * soften.low(noise.signed_()) * rise(t, 0.0005) * decay(t, 0.0008);
    }
    return out;
}

Samples flute(double hz, double hold, int rate, Noise& noise) {
    const double attack = 0.07, release = 0.16;
    Samples out = silence(hold + release, rate);
    Phase phase;
    Svf breath;
    breath.tune(hz * 2.0, 1.5, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Vibrato only on notes held long enough, and only after the note has settled.
        const double vib = 0.004 * rise(t - 0.25, 0.3) * sin_cycles(5.1 * t);
        const double ph = phase.advance(hz * (1.0 + vib), rate);
        const double tone =
            sin_cycles(ph) + 0.22 * sin_cycles(2.0 * ph) + 0.07 * sin_cycles(3.0 * ph);
        const double chiff = 0.10 + 0.25 * decay(t, 0.05);
        const double air = chiff * breath.process(noise.signed_()).band;
        const double env =
            rise(t, attack) * (1.0 - rise(t - hold, release)) * (0.92 + 0.08 * decay(t, 0.3));
        out[i] = env * (tone + air);
    }
    fade_ends(out, rate, 0.0, 0.004);
    return out;
}

Samples soft_pad(double hz, double hold, int rate) {
    const double attack = 0.35, release = 0.6;
    Samples out = silence(hold + release, rate);
    // Three voices a few cents apart, each a mellow saw: a warm, slowly beating chord tone.
    const double detune[3] = {-0.0035, 0.0, 0.0041};
    Phase phases[3];
    const int count = std::max(1, std::min(6, static_cast<int>(0.4 * rate / hz)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double sum = 0.0;
        for (int v = 0; v < 3; ++v) {
            sum += harmonics(phases[v].advance(hz * (1.0 + detune[v]), rate), count, 0.45);
        }
        out[i] = sum / 3.0 * rise(t, attack) * (1.0 - rise(t - hold, release));
    }
    fade_ends(out, rate, 0.0, 0.004);
    return out;
}

Samples soft_bass(double hz, double hold, int rate) {
    const double release = 0.12;
    Samples out = silence(hold + release, rate);
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double ph = phase.advance(hz, rate);
        const double body = sin_cycles(ph) + 0.30 * decay(t, 0.25) * sin_cycles(2.0 * ph) +
                            0.12 * decay(t, 0.08) * sin_cycles(3.0 * ph);
        const double env =
            rise(t, 0.008) * (0.35 + 0.65 * decay(t, 0.45)) * (1.0 - rise(t - hold, release));
        out[i] = env * body;
    }
    fade_ends(out, rate, 0.0, 0.004);
    return out;
}

void sprinkle(Samples& dst, int rate, double from, double to, int count, int low_note,
              int high_note, double gain, Noise& noise) {
    static const int kPentatonic[5] = {0, 2, 4, 7, 9};
    for (int g = 0; g < count; ++g) {
        int note = low_note;
        do {
            note = low_note + static_cast<int>(noise.unit() * (high_note - low_note + 1));
        } while (std::find(std::begin(kPentatonic), std::end(kPentatonic), note % 12) ==
                 std::end(kPentatonic));
        const double at = noise.range(from, to);
        const Samples grain = chime(note_hz(note), noise.range(0.03, 0.08), rate);
        mix_into(dst, grain, sample_count(at, rate), gain * noise.range(0.4, 1.0));
    }
}

}  // namespace pk::synth
