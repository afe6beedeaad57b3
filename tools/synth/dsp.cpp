// Filters, noise and buffer finishing shared by every sound and tune.
#include "tools/synth/dsp.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/exact_math.h"

namespace pk::synth {

// Turns times in seconds into sample counts and supplies the pieces that fill and finish buffers
// of doubles. Noise, Phase, Svf and OnePole keep state between calls, so their output depends on
// the order of calls, and a filter takes its coefficients from tune() before it runs. The envelope
// functions depend only on their arguments. The finishing helpers change a buffer in place, except
// the upsampler, which returns a new one twice as long.
std::size_t sample_count(double seconds, int rate) {
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

Samples silence(double seconds, int rate) {
    return Samples(sample_count(seconds, rate), 0.0);
}

double Noise::unit() {
    // Xorshift maps zero to zero, so the state must start non-zero or every draw is 0.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t x = state_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits fill a double's mantissa exactly, so the result can reach 0 but stays below
    // 1.
    return static_cast<double>(x >> 11) * (1.0 / 9007199254740992.0);  // 2^-53
}

double Noise::signed_() {
    return 2.0 * unit() - 1.0;
}

double Phase::advance(double hz, int rate) {
    phase_ += hz / rate;
    // Keeps only the fraction, so 0.9 + 0.2 gives 0.1 and precision holds over long notes.
    phase_ -= std::floor(phase_);
    return phase_;
}

void Svf::tune(double cutoff_hz, double q, int rate) {
    const double nyquist_guard = 0.49 * rate;
    // The tangent below grows without bound towards half the rate; at 44100 the cutoff stops at
    // 21609 Hz.
    if (cutoff_hz > nyquist_guard) cutoff_hz = nyquist_guard;
    if (cutoff_hz < 1.0) cutoff_hz = 1.0;
    const double g = tan_half_cycles(cutoff_hz / rate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Svf::Out Svf::process(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Both integrators move only after v1 and v2 are worked out from their old values.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

void OnePole::tune(double cutoff_hz, int rate) {
    a_ = 1.0 - exact_exp(-2.0 * kPi * cutoff_hz / rate);
}

double rise(double t, double length) {
    if (t <= 0.0) return 0.0;
    if (t >= length) return 1.0;
    // Half a cosine: 0.5 at the midpoint, flat at both ends. The returns above also keep a zero
    // length from dividing.
    return 0.5 - 0.5 * cos_cycles(0.5 * t / length);
}

double decay(double t, double tau) {
    return t <= 0.0 ? 1.0 : exact_exp(-t / tau);
}

double harmonics(double phase, int count, double brightness) {
    // sin(k x) by the Chebyshev recurrence: one polynomial sine per sample, not per harmonic.
    const double s1 = sin_cycles(phase);
    const double c2 = 2.0 * cos_cycles(phase);
    double prev = 0.0, cur = s1, sum = 0.0, tilt = 1.0;
    for (int k = 1; k <= count; ++k) {
        // Harmonic k weighs brightness^(k-1) / k: with 0.5 that is 1, 0.25, 0.083. Nothing here
        // stops high harmonics from aliasing, so count must suit the pitch.
        sum += tilt / k * cur;
        tilt *= brightness;
        const double next = c2 * cur - prev;
        prev = cur;
        cur = next;
    }
    return sum;
}

void mix_into(Samples& dst, const Samples& src, std::size_t offset, double gain) {
    for (std::size_t i = 0; i < src.size() && offset + i < dst.size(); ++i) {
        dst[offset + i] += gain * src[i];
    }
}

void mix_wrapped(Samples& dst, const Samples& src, std::size_t offset, double gain) {
    if (dst.empty()) return;
    // Tails come round to the start: 4 samples at offset 8 of 10 land on 8, 9, 0 and 1.
    std::size_t j = offset % dst.size();
    for (double s : src) {
        dst[j] += gain * s;
        if (++j == dst.size()) j = 0;
    }
}

double peak(const Samples& s) {
    double p = 0.0;
    for (double x : s) p = std::fmax(p, std::fabs(x));
    return p;
}

void normalise_peak(Samples& s, double dbfs) {
    const double p = peak(s);
    // Silence has no peak to scale by and stays as it is.
    if (p <= 0.0) return;
    const double gain = db_gain(dbfs) / p;
    for (double& x : s) x *= gain;
}

void fade_ends(Samples& s, int rate, double in_seconds, double out_seconds) {
    if (s.empty()) return;
    const std::size_t n = s.size();
    const std::size_t in = std::min(n, sample_count(in_seconds, rate));
    const std::size_t out = std::min(n, sample_count(out_seconds, rate));
    for (std::size_t i = 0; i < in; ++i)
        s[i] *= rise(static_cast<double>(i), static_cast<double>(in));
    for (std::size_t i = 0; i < out; ++i) {
        s[n - 1 - i] *= rise(static_cast<double>(i), static_cast<double>(out));
    }
    // Matters when a fade rounds to zero samples and its loop never runs.
    s.front() = 0.0;
    s.back() = 0.0;
}

Samples upsample_loop_2x(const Samples& loop) {
    // Half-sample taps of sinc(t) under a Blackman window, 2 * kTaps of them: the stop band
    // (above the old Nyquist frequency) lies some 70 dB down.
    constexpr int kTaps = 32;
    double taps[2 * kTaps];
    double sum = 0;
    for (int k = 0; k < 2 * kTaps; ++k) {
        // Runs from -31.5 to 31.5 and never hits 0, so the sinc needs no special case.
        const double t = k - kTaps + 0.5;  // distance from the new sample, in old samples
        const double sinc = sin_cycles(t / 2) / (kPi * t);
        const double x = (t + kTaps) / (2.0 * kTaps);  // 0..1 across the window
        const double window = 0.42 - 0.5 * cos_cycles(x) + 0.08 * cos_cycles(2 * x);
        taps[k] = sinc * window;
        sum += taps[k];
    }
    for (double& t : taps) t /= sum;  // a steady level passes unchanged

    const std::size_t n = loop.size();
    Samples out(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = loop[i];
        double v = 0;
        for (int k = 0; k < 2 * kTaps; ++k) {
            // The old sample i + 1 + (k - kTaps), wrapped round the loop.
            const auto offset = static_cast<std::ptrdiff_t>(k - kTaps + 1);
            auto j = (static_cast<std::ptrdiff_t>(i) + offset) % static_cast<std::ptrdiff_t>(n);
            // C++ remainders keep the sign: with n = 100, i = 0 and k = 0, -31 becomes 69.
            if (j < 0) j += static_cast<std::ptrdiff_t>(n);
            v += taps[k] * loop[static_cast<std::size_t>(j)];
        }
        out[2 * i + 1] = v;
    }
    return out;
}

}  // namespace pk::synth
