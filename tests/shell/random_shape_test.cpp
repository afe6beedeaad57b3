// The random shape draws, by their distribution over many draws with a fixed seed: the
// picker of Games 1, 4 and 6 never repeats the last name and otherwise gives the circle twice
// the chance of each other kind; Game 2's draw may repeat and gives the circle 2 in 10.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine_host.h"
#include "games/common/shape_kinds.h"
#include "shell/general.h"

namespace pk::shell {
namespace {

const std::vector<std::string> kKinds = {"shape_circle", "shape_diamond",  "shape_hexagon",
                                         "shape_oval",   "shape_pentagon", "shape_rectangle",
                                         "shape_square", "shape_star",     "shape_triangle"};
constexpr int kDraws = 200000;
// Pearson's statistic above this has a chance under 1 in 1000 for a fair draw with 7 and 8
// degrees of freedom.
constexpr double kChiSquare7 = 24.32, kChiSquare8 = 26.12;

// Pearson's statistic of the counts against the weights (relative chances of each kind).
double chi_square(const std::map<std::string, int>& counts,
                  const std::map<std::string, double>& weights) {
    double total_weight = 0;
    int total = 0;
    for (const auto& [kind, w] : weights) total_weight += w;
    for (const auto& [kind, n] : counts) total += n;
    double chi = 0;
    for (const auto& [kind, w] : weights) {
        const double expected = total * w / total_weight;
        const auto it = counts.find(kind);
        const double d = (it == counts.end() ? 0 : it->second) - expected;
        chi += d * d / expected;
    }
    return chi;
}

// The chances of the next name: the circle twice as likely as each other kind, the last
// name (when there is one) never.
std::map<std::string, double> weights_after(const std::string& last) {
    std::map<std::string, double> out;
    for (const std::string& k : kKinds)
        if (k != last) out[k] = k == "shape_circle" ? 2 : 1;
    return out;
}

class RandomShape : public ::testing::Test {
protected:
    void SetUp() override { General::reset(); }
    void TearDown() override { General::reset(); }
    EngineHost engine{[] {
        EngineConfig config;
        config.seed = 20240611;
        config.echo_log = false;
        return config;
    }()};
};

TEST_F(RandomShape, NeverTheSameNameTwiceAndTheCircleTwiceAsLikelyWhenAllowed) {
    // What follows each name, counted per name that came before.
    std::map<std::string, std::map<std::string, int>> next;
    std::string last = General::GetRandomShape(engine);
    for (int i = 0; i < kDraws; ++i) {
        const std::string name = General::GetRandomShape(engine);
        ASSERT_NE(name, last) << "draw " << i;
        ++next[last][name];
        last = name;
    }
    ASSERT_EQ(next.size(), kKinds.size());
    for (const auto& [before, counts] : next) {
        SCOPED_TRACE("after " + before);
        EXPECT_EQ(counts.count(before), 0u);
        EXPECT_LT(chi_square(counts, weights_after(before)), kChiSquare7);
    }
}

TEST_F(RandomShape, TheFirstNameOfARunMayBeAnyOfTheNine) {
    std::map<std::string, int> first;
    for (int run = 0; run < 9000; ++run) {
        General::reset();
        ++first[General::GetRandomShape(engine)];
    }
    EXPECT_LT(chi_square(first, weights_after("")), kChiSquare8);
}

TEST_F(RandomShape, GameTwosDrawMayRepeatAndGivesTheCircleTwoInTen) {
    std::map<std::string, int> counts;
    int repeats = 0;
    std::string last;
    for (int i = 0; i < kDraws; ++i) {
        const std::string kind = games::random_shape_kind(engine);
        ++counts[kind];
        repeats += kind == last;
        last = kind;
    }
    EXPECT_LT(chi_square(counts, weights_after("")), kChiSquare8);
    // Two draws agree with a chance of 0.2^2 + 8 x 0.1^2 = 0.12.
    EXPECT_NEAR(static_cast<double>(repeats) / kDraws, 0.12, 0.005);
}

}  // namespace
}  // namespace pk::shell
