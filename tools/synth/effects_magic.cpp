// Tonal effects: the sparkles of a match and a reward, the launch whoosh, the cheer and
// the drag whirr. All sit in C major so that they agree with each other and the music.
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

// Noise through a band pass whose centre glides up from `from_hz` by `octaves` over
// `length` seconds (exponentially, as the ear hears pitch), shaped by `envelope`.
template <class Envelope>
void add_swept_noise(Samples& out, double from_hz, double octaves, double length, double q,
                     double gain, Noise& noise, Envelope envelope) {
    Svf band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        const double progress = t < length ? t / length : 1.0;
        band.tune(from_hz * exact_exp2(octaves * progress), q, kRate);
        out[i] += gain * envelope(t) * band.process(noise.signed_()).band;
    }
}

}  // namespace

Samples match_sparkle() {
    // A quick rising arpeggio of chimes, a shimmer of noise behind it, grains on top.
    Samples out = silence(0.7, kRate);
    Noise noise(201);
    const int notes[5] = {84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
    for (int n = 0; n < 5; ++n) {
        mix_into(out, chime(note_hz(notes[n]), 0.2, kRate), sample_count(0.06 * n, kRate),
                 1.0 - 0.1 * n);
    }
    add_swept_noise(out, 2000.0, 2.0, 0.4, 2.0, 0.25, noise,
                    [](double t) { return rise(t, 0.05) * decay(t - 0.05, 0.15); });
    sprinkle(out, kRate, 0.15, 0.5, 14, 96, 108, 0.3, noise);
    fade_ends(out, kRate, 0.001, 0.15);
    normalise_peak(out, -4.0);
    return out;
}

Samples long_sparkle() {
    // A harp-like run up two octaves of the pentatonic, then a ringing cloud of grains.
    Samples out = silence(0.78, kRate);
    Noise noise(202);
    const int run[10] = {79, 81, 84, 86, 88, 91, 93, 96, 98, 100};
    for (int n = 0; n < 10; ++n) {
        mix_into(out, music_box(note_hz(run[n]), kRate), sample_count(0.035 * n, kRate),
                 0.55 + 0.03 * n);
    }
    const int top[3] = {96, 100, 103};  // C7 E7 G7, struck together at the top of the run
    for (int note : top)
        mix_into(out, chime(note_hz(note), 0.3, kRate), sample_count(0.35, kRate), 0.4);
    add_swept_noise(out, 3000.0, 1.6, 0.5, 1.5, 0.2, noise,
                    [](double t) { return rise(t - 0.1, 0.2) * decay(t - 0.3, 0.2); });
    sprinkle(out, kRate, 0.2, 0.65, 30, 91, 108, 0.3, noise);
    fade_ends(out, kRate, 0.001, 0.2);
    normalise_peak(out, -4.0);
    return out;
}

Samples launch_whoosh() {
    // Wind rising through a sweeping band pass, a gliding tone riding it, and the sparkle
    // landing as it peaks.
    Samples out = silence(0.8, kRate);
    Noise noise(203);
    const auto swell = [](double t) { return rise(t, 0.4) * (1.0 - rise(t - 0.4, 0.38)); };
    add_swept_noise(out, 350.0, 4.0, 0.55, 2.5, 1.0, noise, swell);
    Phase a, b;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        const double hz = note_hz(72.0 + 24.0 * rise(t, 0.45));  // C5 up to C7
        out[i] += 0.12 * swell(t) *
                  (sin_cycles(a.advance(hz, kRate)) + sin_cycles(b.advance(hz * 1.005, kRate)));
    }
    for (int note : {96, 100, 103})
        mix_into(out, chime(note_hz(note), 0.22, kRate), sample_count(0.42, kRate), 0.3);
    sprinkle(out, kRate, 0.3, 0.65, 20, 91, 108, 0.3, noise);
    fade_ends(out, kRate, 0.002, 0.08);
    normalise_peak(out, -4.0);
    return out;
}

Samples hooray_cheer() {
    // A little choir on a C major chord: each voice scoops up into its note, the vowel
    // opens from "oo" to "ay", the whole swells like a cheer and sparkles. About 2 s,
    // longer than the other effects on purpose: it is the reward.
    Samples out = silence(2.0, kRate);
    Noise noise(204);
    const int chord[10] = {60, 64, 67, 72, 76, 79, 60, 67, 72, 76};
    Samples choir = silence(2.0, kRate);
    for (int note : chord) {
        const double cents = noise.range(-12.0, 12.0);
        const double vib_hz = noise.range(4.8, 6.4);
        const double onset = noise.range(0.0, 0.06);
        const double target = note + cents / 100.0;
        Phase phase;
        for (std::size_t i = 0; i < choir.size(); ++i) {
            const double t = at(i) - onset;
            if (t < 0.0) continue;
            const double scoop = 3.0 * (1.0 - rise(t - 0.1, 0.25));
            const double vib = 0.006 * rise(t - 0.4, 0.3) * sin_cycles(vib_hz * t);
            const double hz = note_hz(target - scoop) * (1.0 + vib);
            const int count = static_cast<int>(6000.0 / hz);
            choir[i] += harmonics(phase.advance(hz, kRate), count, 0.8) * rise(t, 0.03);
        }
    }
    Svf f1, f2, f3;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        const double open = rise(t - 0.1, 0.3);  // "oo" -> "ay"
        f1.tune(350.0 + 250.0 * open, 4.0, kRate);
        f2.tune(800.0 + 1000.0 * open, 5.0, kRate);
        f3.tune(2300.0 + 300.0 * open, 6.0, kRate);
        const double x = choir[i];
        const double vowel =
            f1.process(x).band + 0.7 * f2.process(x).band + 0.35 * f3.process(x).band;
        const double swell =
            (0.3 + 0.7 * rise(t, 0.6)) * rise(t, 0.05) * (1.0 - rise(t - 1.3, 0.65));
        out[i] = swell * (vowel + 0.05 * x);
    }
    add_swept_noise(out, 1500.0, 0.75, 0.6, 0.8, 0.08, noise,
                    [](double t) { return rise(t, 0.6) * (1.0 - rise(t - 1.2, 0.6)); });
    const double sparkle_gain = 0.6 * peak(out);
    sprinkle(out, kRate, 0.45, 1.6, 26, 84, 103, sparkle_gain, noise);
    fade_ends(out, kRate, 0.002, 0.3);
    normalise_peak(out, -4.0);
    return out;
}

Samples drag_whirr() {
    // Played over and over while a shape is dragged: a soft tone gliding up and back with
    // a flutter, every modulation a whole number of cycles long, so that one pass joins
    // the next; it swells in and out gently, so the repeat is a breath, never a click.
    constexpr double kLength = 0.8;
    Samples out = silence(kLength, kRate);
    Noise noise(205);
    Phase a, b;
    Svf swish;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        const double glide = 0.5 - 0.5 * cos_cycles(t / kLength);
        const double hz = 330.0 * exact_exp2(0.6 * glide);
        const double pa = a.advance(hz, kRate);
        const double tone = sin_cycles(pa) + 0.3 * sin_cycles(2.0 * pa) +
                            0.7 * sin_cycles(b.advance(hz * 1.006, kRate));
        const double flutter = 1.0 - 0.35 * (0.5 + 0.5 * sin_cycles(21.0 * t / kLength));
        swish.tune(2.0 * hz, 3.0, kRate);
        const double air = swish.process(noise.signed_()).band;
        const double env = rise(t, 0.08) * (1.0 - rise(t - (kLength - 0.08), 0.08));
        out[i] = env * flutter * (tone + 0.6 * air);
    }
    fade_ends(out, kRate, 0.002, 0.002);
    normalise_peak(out, -10.0);
    return out;
}

}  // namespace pk::synth
