// The easing curves against values worked out from Penner's published equations, their
// endpoints, and the names tween requests use for them.
#include "engine/ease.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

namespace pk {
namespace {

// The points fall on both sides of the middle and on it, where the in-out curves join their
// halves. They also reach all four arcs of OutBounce, which change at about 0.364, 0.727 and
// 0.909. The ends, 0 and 1, are left to a test of their own.
constexpr std::array<float, 5> kSamples = {0.1f, 0.25f, 0.5f, 0.75f, 0.95f};

// Expected values are doubles although the curves return floats, so that the table adds next to no
// rounding of its own to the error being measured.
struct CurveCase {
    Ease ease;
    std::array<double, 5> expected;  // at kSamples
};

// Penner's equations (amplitude 1, Back s = 1.70158 and s * 1.525, Elastic period 0.3 and
// 0.45) evaluated in double precision, independently of engine/ease.cpp. Listed in enum
// order so that a curve added to the enum without a row here is noticed.
constexpr CurveCase kCurves[] = {
    {Ease::Linear, {0.1, 0.25, 0.5, 0.75, 0.95}},
    {Ease::InQuad, {0.01, 0.0625, 0.25, 0.5625, 0.9025}},
    {Ease::OutQuad, {0.19, 0.4375, 0.75, 0.9375, 0.9975}},
    {Ease::InOutQuad, {0.02, 0.125, 0.5, 0.875, 0.995}},
    {Ease::InCubic, {0.001, 0.015625, 0.125, 0.421875, 0.857375}},
    {Ease::OutCubic, {0.271, 0.578125, 0.875, 0.984375, 0.999875}},
    {Ease::InOutCubic, {0.004, 0.0625, 0.5, 0.9375, 0.9995}},
    {Ease::InQuart, {0.0001, 0.00390625, 0.0625, 0.31640625, 0.81450625}},
    {Ease::OutQuart, {0.3439, 0.68359375, 0.9375, 0.99609375, 0.99999375}},
    {Ease::InOutQuart, {0.0008, 0.03125, 0.5, 0.96875, 0.99995}},
    {Ease::InQuint, {1e-05, 0.0009765625, 0.03125, 0.2373046875, 0.7737809375}},
    {Ease::OutQuint, {0.40951, 0.7626953125, 0.96875, 0.9990234375, 0.9999996875}},
    {Ease::InOutQuint, {0.00016, 0.015625, 0.5, 0.984375, 0.999995}},
    {Ease::InSine,
     {0.0123116594049, 0.0761204674887, 0.292893218813, 0.617316567635, 0.921540904272}},
    {Ease::OutSine,
     {0.15643446504, 0.382683432365, 0.707106781187, 0.923879532511, 0.996917333733}},
    {Ease::InOutSine, {0.0244717418524, 0.146446609407, 0.5, 0.853553390593, 0.993844170298}},
    {Ease::InExpo, {0.001953125, 0.00552427172802, 0.03125, 0.176776695297, 0.707106781187}},
    {Ease::OutExpo, {0.5, 0.823223304703, 0.96875, 0.994475728272, 0.998618932068}},
    {Ease::InOutExpo, {0.001953125, 0.015625, 0.5, 0.984375, 0.9990234375}},
    {Ease::InCirc,
     {0.00501256289338, 0.0317541634481, 0.133974596216, 0.338562172234, 0.68775010008}},
    {Ease::OutCirc,
     {0.435889894354, 0.661437827766, 0.866025403784, 0.968245836552, 0.998749217772}},
    {Ease::InOutCirc, {0.0101020514434, 0.0669872981078, 0.5, 0.933012701892, 0.997493718553}},
    {Ease::InBack, {-0.01431422, -0.0641365625, -0.0876975, 0.1825903125, 0.7805912025}},
    {Ease::OutBack, {0.40882798, 0.8174096875, 1.0876975, 1.0641365625, 1.0039162525}},
    {Ease::InOutBack, {-0.037518552, -0.09968184375, 0.5, 1.09968184375, 1.01117709275}},
    {Ease::InElastic, {0.001953125, -0.00552427172802, -0.015625, 0.0883883476483, 0.353553390593}},
    {Ease::OutElastic, {1.25, 0.911611652352, 1.015625, 1.00552427173, 0.999309466034}},
    {Ease::InOutElastic, {0.000339156597006, 0.0119694444237, 0.5, 0.988030555576, 0.9990234375}},
    {Ease::InBounce, {0.011875, 0.02734375, 0.234375, 0.52734375, 0.98109375}},
    {Ease::OutBounce, {0.075625, 0.47265625, 0.765625, 0.97265625, 0.98453125}},
    {Ease::InOutBounce, {0.03, 0.1171875, 0.5, 0.8828125, 0.9940625}},
};

// Has to name the last curve in the enum. The table's size is checked against it and the loop over
// the ends stops at it, so a curve added after it goes untested until this is moved along.
constexpr Ease kLast = Ease::InOutBounce;

TEST(Ease, CurvesMatchPublishedEquations) {
    // The size check and the order check in the loop work together: with as many rows as curves,
    // and row i holding curve i, no curve can be missing or listed twice.
    ASSERT_EQ(std::size(kCurves), static_cast<std::size_t>(kLast) + 1);
    for (std::size_t i = 0; i < std::size(kCurves); ++i) {
        const CurveCase& c = kCurves[i];
        // Puts the curve's name on any failure in this pass, since the numbers alone would not say
        // which row they came from.
        SCOPED_TRACE(ease_name(c.ease));
        ASSERT_EQ(static_cast<std::size_t>(c.ease), i) << "table out of enum order";
        // For example, at t = 0.25 InQuad gives 0.25 squared, 0.0625, OutQuad gives 1 - 0.75
        // squared, 0.4375, and InOutQuad gives 2 * 0.0625, 0.125. The tolerance is absolute and
        // allows some thirty float roundings near 1.
        for (std::size_t s = 0; s < kSamples.size(); ++s) {
            // One float rounding of a value near 1 is about 6e-8.
            EXPECT_NEAR(ease(c.ease, kSamples[s]), c.expected[s], 2e-6) << "t = " << kSamples[s];
        }
    }
}

// A tween's last frame must land exactly on its target, whatever rounding the curve has.
TEST(Ease, EndsAreExactAndProgressPastThemHolds) {
    // Walks the enum by number, which relies on the values running from 0 without gaps; the order
    // check on the table above confirms that they do.
    for (int i = 0; i <= static_cast<int>(kLast); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(ease_name(e));
        // Compared exactly, not within a tolerance. The plain formula would miss for some curves:
        // InExpo, 2 to the power 10 * (t - 1), gives about 0.001 at t = 0, so the end has to be
        // fixed apart from the formula.
        EXPECT_EQ(ease(e, 0.0f), 0.0f);
        EXPECT_EQ(ease(e, 1.0f), 1.0f);
        // Progress outside 0 to 1 holds at the nearer end instead of following the curve: InQuad
        // at -0.5 would otherwise give 0.25, and OutQuad at 1.25 would come back down to 0.9375.
        // Between the ends, the Back and Elastic curves may still leave that range.
        EXPECT_EQ(ease(e, -0.5f), 0.0f);
        EXPECT_EQ(ease(e, 1.25f), 1.0f);
    }
}

// The names are written out here and not built from the enum, so renaming a curve in the engine
// fails this test instead of silently breaking requests that use the old name.
TEST(Ease, NamesMapBothWays) {
    struct NameCase {
        Ease ease;
        const char* name;
    };
    const NameCase cases[] = {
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
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the characters, not the pointers. The spelling given out has to match exactly,
        // capitals included, even though names are read without regard to case.
        EXPECT_STREQ(ease_name(c.ease), c.name);
        // The lookup returns an optional, and an empty one never equals a curve, so an unknown
        // name fails here without a separate check.
        EXPECT_EQ(ease_from_name(c.name), c.ease);
    }
}

// All capitals, all small letters and a leading capital each find the curve whose usual spelling
// differs from them.
TEST(Ease, NamesIgnoreCase) {
    EXPECT_EQ(ease_from_name("Linear"), Ease::Linear);
    EXPECT_EQ(ease_from_name("EASEOUTBACK"), Ease::OutBack);
    EXPECT_EQ(ease_from_name("easeinoutsine"), Ease::InOutSine);
}

// The whole name has to match. The list tries a bare prefix, one letter too many, one too few, a
// leading space, spaces between the words and a curve without its "ease", so neither prefix
// matching nor trimming would pass.
TEST(Ease, UnknownNamesAreRefused) {
    for (const char* name : {"", "spring", "easeOut", "easeOutBackk", "easeInOutSin", " linear",
                             "ease in quad", "InQuad", "easeInOut"}) {
        // The quotes make the empty name and the leading space visible in a failure message.
        SCOPED_TRACE(std::string("\"") + name + "\"");
        EXPECT_FALSE(ease_from_name(name).has_value());
    }
}

}  // namespace
}  // namespace pk
