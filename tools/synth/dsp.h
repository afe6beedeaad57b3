// The synthesiser's building blocks: sample buffers, a fixed noise generator, filters,
// envelope shapes and the finishing steps (fades and peak level) every clip goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pk::synth {

using Samples = std::vector<double>;

std::size_t sample_count(double seconds, int rate);
Samples silence(double seconds, int rate);

// xorshift64*: a fixed seed per sound, so noise is the same on every run.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    double unit();     // [0, 1)
    double signed_();  // [-1, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint64_t state_;
};

// Phase in cycles, advanced by a frequency that may change every sample (sweeps, vibrato).
class Phase {
public:
    double advance(double hz, int rate);
    double value() const { return phase_; }

private:
    double phase_ = 0.0;
};

// Zero-delay-feedback state-variable filter: low, band and high pass from one state, and
// the cutoff may move every sample without zipper noise or blowing up.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    void tune(double cutoff_hz, double q, int rate);
    Out process(double x);

private:
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    double ic1_ = 0, ic2_ = 0;
};

// One-pole low pass, for softening transients and smoothing control signals.
class OnePole {
public:
    void tune(double cutoff_hz, int rate);
    double low(double x) { return y_ += a_ * (x - y_); }
    double high(double x) { return x - low(x); }

private:
    double a_ = 1.0, y_ = 0.0;
};

// 0 -> 1 along a raised cosine over `length` seconds; 1 afterwards.
double rise(double t, double length);
// 1 -> 0 exponentially with time constant `tau` seconds.
double decay(double t, double tau);
// Band-limited sawtooth-like tone at `phase`: `count` harmonics, the k-th of amplitude
// brightness^(k-1) / k (brightness 1 is a sawtooth, lower is mellower).
double harmonics(double phase, int count, double brightness);

// Adds `src` times `gain` into `dst` from `offset`; what falls past the end is dropped.
void mix_into(Samples& dst, const Samples& src, std::size_t offset, double gain);
// The same, but what falls past the end continues at the start: for loops.
void mix_wrapped(Samples& dst, const Samples& src, std::size_t offset, double gain);

double peak(const Samples& s);
// Scales so that the loudest sample sits at `dbfs` (a negative number).
void normalise_peak(Samples& s, double dbfs);
// Raised-cosine fades at both ends; the first and last samples become exactly zero.
void fade_ends(Samples& s, int rate, double in_seconds, double out_seconds);

// A loop at twice its sample rate: the original samples kept, one between each pair by a
// windowed-sinc interpolation that reads round the loop's end, so the seam stays as smooth as
// the rest. (A mixer resampling the clip on its own sees silence past both ends instead.)
Samples upsample_loop_2x(const Samples& loop);

}  // namespace pk::synth
