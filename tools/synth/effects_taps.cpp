// Short percussive effects: pops, the wooden click, the ping, the squeeze toy, the pluck,
// the shaker and the clock. Each sound has its own noise seed so that editing one never
// changes another.
#include <cmath>

#include "tools/synth/effects.h"
#include "tools/synth/exact_math.h"
#include "tools/synth/voices.h"

namespace pk::synth {
namespace {

constexpr int kRate = kEffectRate;

double at(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

// A pitch that jumps up like a bursting bubble: sine with a fast upward sweep and a short
// ring, `bright` of the second harmonic for its wet edge.
Samples swept_pop(double from_hz, double octaves, double sweep, double tau, double bright,
                  double length, std::uint64_t seed) {
    Samples out = silence(length, kRate);
    Phase phase;
    Noise noise(seed);
    OnePole air;
    air.tune(2500.0, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        const double hz = from_hz * exact_exp2(octaves * rise(t, sweep));
        const double ph = phase.advance(hz, kRate);
        const double env = rise(t, 0.0012) * decay(t, tau);
        const double tick = air.high(noise.signed_()) * decay(t, 0.0012);
        out[i] = env * (sin_cycles(ph) + bright * decay(t, tau * 0.4) * sin_cycles(2.0 * ph)) +
                 0.25 * tick;
    }
    return out;
}

}  // namespace

Samples bubble_pop() {
    Samples out = swept_pop(430.0, 1.55, 0.035, 0.026, 0.18, 0.15, 101);
    fade_ends(out, kRate, 0.001, 0.02);
    normalise_peak(out, -4.5);
    return out;
}

Samples round_pop() {
    // Lower, slower and without the bright edge: a "bloop" rather than a "pip".
    Samples out = swept_pop(185.0, 1.5, 0.06, 0.05, 0.25, 0.24, 102);
    OnePole round;
    round.tune(1800.0, kRate);
    for (double& x : out) x = round.low(x);
    fade_ends(out, kRate, 0.0015, 0.03);
    normalise_peak(out, -4.5);
    return out;
}

Samples wooden_click() {
    Noise noise(103);
    Samples out = silence(0.09, kRate);
    mix_into(out, wood_tap(900.0, 0.011, kRate, noise), 0, 1.0);
    // A low knock under the tap so it sounds soft and close rather than sharp.
    mix_into(out, struck(230.0, {{1.0, 1.0, 0.009}}, 0.001, kRate), 0, 0.5);
    OnePole soften;
    soften.tune(3500.0, kRate);
    for (double& x : out) x = soften.low(x);
    fade_ends(out, kRate, 0.0008, 0.015);
    normalise_peak(out, -6.0);
    return out;
}

Samples small_ping() {
    Samples out = silence(0.7, kRate);
    mix_into(out, small_bell(note_hz(91), kRate), 0, 1.0);  // G6
    fade_ends(out, kRate, 0.001, 0.25);
    normalise_peak(out, -5.0);
    return out;
}

Samples squeeze_toy() {
    // A reed-like buzz through two formants, its pitch bending up as the toy is squeezed
    // and sagging as the air runs out, with the wobble of the rubber on top.
    Samples out = silence(0.38, kRate);
    Phase phase;
    Noise noise(104);
    Svf low_formant, high_formant, air;
    low_formant.tune(1700.0, 3.0, kRate);
    high_formant.tune(3100.0, 4.0, kRate);
    air.tune(5000.0, 0.8, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        const double bend = 1.0 + 0.38 * rise(t, 0.07) - 0.16 * rise(t - 0.2, 0.14);
        const double wobble = 1.0 + 0.025 * sin_cycles(21.0 * t);
        const double hz = 780.0 * bend * wobble;
        const int count = static_cast<int>(12000.0 / hz);
        const double buzz = harmonics(phase.advance(hz, kRate), count, 0.8);
        const double env = rise(t, 0.025) * (1.0 - rise(t - 0.27, 0.1));
        const double voiced =
            0.35 * buzz + low_formant.process(buzz).band + 0.6 * high_formant.process(buzz).band;
        out[i] = env * (voiced + 0.08 * air.process(noise.signed_()).band);
    }
    fade_ends(out, kRate, 0.002, 0.01);
    normalise_peak(out, -5.0);
    return out;
}

Samples pinch_pluck() {
    // Karplus-Strong: a burst of softened noise circulating in a damped delay line.
    Samples out = silence(0.22, kRate);
    Noise noise(105);
    OnePole soften;
    soften.tune(3000.0, kRate);
    const std::size_t delay = 67;  // about 655 Hz
    Samples line(delay + 1, 0.0);
    for (double& x : line) x = soften.low(noise.signed_());
    std::size_t w = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t r1 = (w + 1) % line.size(), r2 = (w + 2) % line.size();
        const double y = 0.5 * (line[r1] + line[r2]) * 0.993;
        line[w] = y;
        w = r1;
        out[i] = y * decay(at(i), 0.06);
    }
    fade_ends(out, kRate, 0.002, 0.03);
    normalise_peak(out, -5.0);
    return out;
}

Samples salt_shaker() {
    // Three shakes; in each, a hiss of grains plus single grains ticking on the lid.
    Samples out = silence(0.5, kRate);
    Noise noise(106);
    Svf hiss, tinkle;
    hiss.tune(6500.0, 1.2, kRate);
    tinkle.tune(7800.0, 5.0, kRate);
    OnePole rumble;
    rumble.tune(900.0, kRate);
    const double shakes[3] = {0.005, 0.16, 0.315};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        double energy = 0.0;
        for (double s : shakes) energy += rise(t - s, 0.012) * decay(t - s - 0.012, 0.032);
        const double grain = noise.unit() < 0.08 * energy ? noise.range(0.4, 1.0) : 0.0;
        const double x =
            0.35 * energy * hiss.process(noise.signed_()).band + tinkle.process(grain).band;
        out[i] = rumble.high(x);
    }
    fade_ends(out, kRate, 0.002, 0.04);
    normalise_peak(out, -6.0);
    return out;
}

Samples clock_run() {
    // Ten tick-tocks a quarter second apart, then a little bell rings twice: longer than
    // the other effects on purpose, it accompanies a whole animation.
    Samples out = silence(3.2, kRate);
    Noise noise(107);
    for (int n = 0; n < 10; ++n) {
        const bool tick = n % 2 == 0;
        Samples tap = wood_tap(tick ? 2300.0 : 1550.0, tick ? 0.006 : 0.008, kRate, noise);
        // The escapement's metallic edge: a burst of noise through a narrow resonance.
        Svf ring;
        ring.tune(tick ? 3600.0 : 2500.0, 12.0, kRate);
        for (std::size_t i = 0; i < tap.size(); ++i) {
            tap[i] += 0.6 * ring.process(noise.signed_() * decay(at(i), 0.0015)).band;
        }
        mix_into(out, tap, sample_count(0.01 + 0.25 * n, kRate), tick ? 0.55 : 0.5);
    }
    const Samples bell = small_bell(note_hz(96), kRate);  // C7
    mix_into(out, bell, sample_count(2.55, kRate), 0.5);
    mix_into(out, bell, sample_count(2.68, kRate), 0.35);
    fade_ends(out, kRate, 0.001, 0.3);
    normalise_peak(out, -4.0);
    return out;
}

}  // namespace pk::synth
