// Robert Penner's easing curves with amplitude 1 and his classic constants, and the
// names tween requests use for them.
#include "engine/ease.h"

#include <cmath>
#include <cstddef>

#include "engine/ascii_case.h"

namespace pk {
namespace {

// Curves are evaluated in double and rounded once, so that ease(e, 0.5f) sits within one
// float step of the textbook value.
constexpr double kPi = 3.14159265358979323846;
// Sets how far Back overshoots. In out_back the peak lies at u = -2s / (3(s + 1)), here about
// -0.42, where the curve reaches 1.10: 10% past the target.
constexpr double kBack = 1.70158;
// in_out halves each curve, and the overshoot with it. The larger s (about 2.595) overshoots by
// 20% before halving, so InOutBack still swings 10% of the full range past either end.
constexpr double kBackInOut = kBack * 1.525;
constexpr double kElasticPeriod = 0.3;
// Counted in the progress of one half, since in_out stretches each half to [0, 1]: 0.45 there is
// 0.225 of the whole tween.
constexpr double kElasticPeriodInOut = 0.3 * 1.5;

// Four parabolas of the same steepness that meet at 1, where the bounces land. As k = d * d, the
// first reaches 1 at t = 1 / d. Each later arc is shifted to the middle of its interval and raised
// so that its ends touch 1: the second is 0.5 / d wide on either side, which adds 0.25 to its
// 0.75. Changing one constant alone breaks the joins.
double out_bounce(double t) {
    constexpr double k = 7.5625, d = 2.75;
    if (t < 1 / d) {
        return k * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5 / d;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}

// The out curve turned by half a turn, so the small bounces come first: in_bounce(0.25) = 1 -
// out_bounce(0.75), about 0.027.
double in_bounce(double t) {
    return 1 - out_bounce(1 - t);
}

// Amplitude 1 makes the phase shift a quarter period.
double in_elastic(double t, double p) {
    // u runs from -1 to 0, so the swing grows from 1/1024 to full size. At u = 0 the sine is -1
    // and the minus sign makes the result 1. At t = 0 a remainder of about -0.0005 is left for the
    // 0.3 period, which ease() hides by pinning the end.
    const double u = t - 1;
    return -(std::pow(2.0, 10 * u) * std::sin((u - p / 4) * 2 * kPi / p));
}

// Starts at 0, because the sine is -1 at t = 0, then swings around 1 with a decay that leaves less
// than 0.001 at t = 1.
double out_elastic(double t, double p) {
    return std::pow(2.0, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
}

// Negative while t < s / (s + 1), which is up to about 0.63 for kBack: the pull backwards before
// the move.
double in_back(double t, double s) {
    return t * t * ((s + 1) * t - s);
}

// Equals 1 - in_back(1 - t), so it runs above 1 from about t = 0.37 for kBack.
double out_back(double t, double s) {
    const double u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

// The InOut curves run the In curve over the first half and the Out curve over the second.
template <class In, class Out>
double in_out(double t, In in, Out out) {
    // With the quadratic pair, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 0.5 + 0.5 *
    // 0.75 = 0.875.
    return t < 0.5 ? 0.5 * in(2 * t) : 0.5 + 0.5 * out(2 * t - 1);
}

// Expects t strictly between 0 and 1, which ease() ensures. Outside that range the Circ square
// roots can go negative and yield NaN.
double eval(Ease e, double t) {
    // The inner lambda copies n, because it outlives the call that made it.
    const auto in_pow = [](int n) { return [n](double x) { return std::pow(x, n); }; };
    const auto out_pow = [](int n) { return [n](double x) { return 1 - std::pow(1 - x, n); }; };
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return in_pow(2)(t);
        case Ease::OutQuad:
            return out_pow(2)(t);
        case Ease::InOutQuad:
            return in_out(t, in_pow(2), out_pow(2));
        case Ease::InCubic:
            return in_pow(3)(t);
        case Ease::OutCubic:
            return out_pow(3)(t);
        case Ease::InOutCubic:
            return in_out(t, in_pow(3), out_pow(3));
        case Ease::InQuart:
            return in_pow(4)(t);
        case Ease::OutQuart:
            return out_pow(4)(t);
        case Ease::InOutQuart:
            return in_out(t, in_pow(4), out_pow(4));
        case Ease::InQuint:
            return in_pow(5)(t);
        case Ease::OutQuint:
            return out_pow(5)(t);
        case Ease::InOutQuint:
            return in_out(t, in_pow(5), out_pow(5));
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return 0.5 * (1 - std::cos(kPi * t));
        case Ease::InExpo:
            return std::pow(2.0, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0, -10 * t);
        case Ease::InOutExpo:
            // in_out written out for powers of two; both branches give 0.5 at t = 0.5, so the
            // halves join without a step.
            return t < 0.5 ? 0.5 * std::pow(2.0, 20 * t - 10)
                           : 1 - 0.5 * std::pow(2.0, -20 * t + 10);
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? 0.5 * (1 - std::sqrt(1 - 4 * t * t))
                           : 0.5 * (1 + std::sqrt(1 - (2 * t - 2) * (2 * t - 2)));
        case Ease::InBack:
            return in_back(t, kBack);
        case Ease::OutBack:
            return out_back(t, kBack);
        case Ease::InOutBack:
            return in_out(
                t, [](double x) { return in_back(x, kBackInOut); },
                [](double x) { return out_back(x, kBackInOut); });
        case Ease::InElastic:
            return in_elastic(t, kElasticPeriod);
        case Ease::OutElastic:
            return out_elastic(t, kElasticPeriod);
        case Ease::InOutElastic:
            return in_out(
                t, [](double x) { return in_elastic(x, kElasticPeriodInOut); },
                [](double x) { return out_elastic(x, kElasticPeriodInOut); });
        case Ease::InBounce:
            return in_bounce(t);
        case Ease::OutBounce:
            return out_bounce(t);
        case Ease::InOutBounce:
            return in_out(t, in_bounce, out_bounce);
    }
    // Reached only by a value that is no enumerator, which then moves linearly.
    return t;
}

struct Named {
    Ease ease;
    const char* name;
};

// Read in both directions by the two lookups below. A new curve needs a row here as well as a case
// in eval; without the row its name is not found and ease_name reports "linear".
constexpr Named kNames[] = {
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"},
    {Ease::OutQuad, "easeOutQuad"},
    {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},
    {Ease::OutCubic, "easeOutCubic"},
    {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"},
    {Ease::OutQuart, "easeOutQuart"},
    {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"},
    {Ease::OutQuint, "easeOutQuint"},
    {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"},
    {Ease::OutSine, "easeOutSine"},
    {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"},
    {Ease::OutExpo, "easeOutExpo"},
    {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"},
    {Ease::OutCirc, "easeOutCirc"},
    {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBack, "easeInBack"},
    {Ease::OutBack, "easeOutBack"},
    {Ease::InOutBack, "easeInOutBack"},
    {Ease::InElastic, "easeInElastic"},
    {Ease::OutElastic, "easeOutElastic"},
    {Ease::InOutElastic, "easeInOutElastic"},
    {Ease::InBounce, "easeInBounce"},
    {Ease::OutBounce, "easeOutBounce"},
    {Ease::InOutBounce, "easeInOutBounce"},
};

}  // namespace

float ease(Ease e, float t) {
    // The ends are pinned rather than computed: Back's (s + 1) - s and the Elastic sines
    // are not exactly 0 and 1 in floating point, and a finished tween must land on its value.
    if (!(t > 0)) {
        // The negated test also catches NaN, which compares false with everything, so a bad
        // progress value stays at the start.
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return static_cast<float>(eval(e, t));
}

std::optional<Ease> ease_from_name(std::string_view name) {
    for (const Named& n : kNames) {
        if (equal_ignoring_ascii_case(name, n.name)) {
            return n.ease;
        }
    }
    return std::nullopt;
}

// Returns the table's own spelling as a string literal, valid for the whole run and not to be
// freed.
const char* ease_name(Ease e) {
    for (const Named& n : kNames) {
        if (n.ease == e) {
            return n.name;
        }
    }
    return "linear";
}

}  // namespace pk
