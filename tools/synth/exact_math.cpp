// Polynomial sine and exponential: both reduce the argument exactly (floor and ldexp are
// exact), then evaluate a fixed polynomial, so the result depends only on IEEE arithmetic.
#include "tools/synth/exact_math.h"

#include <cmath>

namespace pk::synth {

double sin_cycles(double x) {
    double r = x - std::floor(x + 0.5);  // [-0.5, 0.5)
    if (r > 0.25) {
        r = 0.5 - r;
    } else if (r < -0.25) {
        r = -0.5 - r;
    }
    // |t| <= pi/2; Taylor terms up to t^17 leave an error below 1e-14.
    const double t = r * (2.0 * kPi);
    const double t2 = t * t;
    double p = 1.0 / 355687428096000.0;
    p = p * t2 - 1.0 / 1307674368000.0;
    p = p * t2 + 1.0 / 6227020800.0;
    p = p * t2 - 1.0 / 39916800.0;
    p = p * t2 + 1.0 / 362880.0;
    p = p * t2 - 1.0 / 5040.0;
    p = p * t2 + 1.0 / 120.0;
    p = p * t2 - 1.0 / 6.0;
    p = p * t2 + 1.0;
    return p * t;
}

double cos_cycles(double x) {
    return sin_cycles(x + 0.25);
}

double tan_half_cycles(double x) {
    return sin_cycles(0.5 * x) / cos_cycles(0.5 * x);
}

double exact_exp(double x) {
    if (x < -700.0) return 0.0;
    if (x > 700.0) x = 700.0;
    constexpr double kLn2 = 0.69314718055994530942;
    const double k = std::floor(x / kLn2 + 0.5);
    const double r = x - k * kLn2;  // |r| <= ln2 / 2
    // Taylor terms up to r^13: error below 1e-16 for |r| <= 0.35.
    double p = 1.0 / 6227020800.0;
    p = p * r + 1.0 / 479001600.0;
    p = p * r + 1.0 / 39916800.0;
    p = p * r + 1.0 / 3628800.0;
    p = p * r + 1.0 / 362880.0;
    p = p * r + 1.0 / 40320.0;
    p = p * r + 1.0 / 5040.0;
    p = p * r + 1.0 / 720.0;
    p = p * r + 1.0 / 120.0;
    p = p * r + 1.0 / 24.0;
    p = p * r + 1.0 / 6.0;
    p = p * r + 0.5;
    p = p * r + 1.0;
    p = p * r + 1.0;
    return std::ldexp(p, static_cast<int>(k));
}

double exact_exp2(double x) {
    return exact_exp(x * 0.69314718055994530942);
}

double note_hz(double midi_note) {
    return 440.0 * exact_exp2((midi_note - 69.0) / 12.0);
}

double db_gain(double db) {
    constexpr double kLn10Over20 = 0.11512925464970228420;
    return exact_exp(db * kLn10Over20);
}

}  // namespace pk::synth
