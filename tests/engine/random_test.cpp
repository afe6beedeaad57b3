// The seeded generator: its exact sequence, the bounds and spread of its ranges, and the
// key shuffle built on it.
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

namespace pk {
namespace {

// Pearson's statistic of counts against an even spread over the bins.
double chi_square(const std::vector<int>& counts) {
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    const double expected = total / static_cast<double>(counts.size());
    double sum = 0;
    for (int c : counts) {
        sum += (c - expected) * (c - expected) / expected;
    }
    return sum;
}

// Replays depend on these exact numbers on every platform. Reference values come from a
// separate transcription of xoshiro256** and splitmix64 from their published definitions.
TEST(Random, SeedGivesThePublishedSequence) {
    struct Case {
        std::uint64_t seed;
        std::uint64_t first[4];
    };
    const Case cases[] = {
        {0, {0x99ec5f36cb75f2b4, 0xbf6e1f784956452a, 0x1a5f849d4933e6e0, 0x6aa594f1262d2d2c}},
        {1, {0xb3f2af6d0fc710c5, 0x853b559647364cea, 0x92f89756082a4514, 0x642e1c7bc266a3a7}},
        {0xDEADBEEF,
         {0xc5555444a74d7e83, 0x65c30d37b4b16e38, 0x54f773200a4efa23, 0x429aed75fb958af7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Random r(c.seed);
        for (std::uint64_t expected : c.first) {
            EXPECT_EQ(r.next_u64(), expected);
        }
    }
}

TEST(Random, SameSeedRepeatsMixedDraws) {
    const auto draw = [](Random& r) {
        std::vector<double> out;
        for (int i = 0; i < 200; ++i) {
            out.push_back(r.range(-50, 50));
            out.push_back(r.range(-1.0f, 1.0f));
            out.push_back(r.value());
        }
        return out;
    };
    Random a(1234), b(1234), other(1235);
    const std::vector<double> first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(other));
    a.reseed(1234);
    EXPECT_EQ(first, draw(a));
}

// Lemire's reduction, including its redraws: the wide span with seed 44 rejects two draws
// within these eight.
TEST(Random, IntRangeGivesThePublishedSequence) {
    struct Case {
        std::uint64_t seed;
        int min, max;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {42, 0, 10, {0, 3, 6, 9, 9, 7, 7, 8, 7, 5, 6, 2}},
        {44,
         INT_MIN,
         static_cast<int>(INT_MIN + 3 * (std::int64_t{1} << 30)),
         {484649818, 54166207, 522658083, -1490454112, -96323565, 374460500, -754985213,
          -67319074}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Random r(c.seed);
        for (int expected : c.expected) {
            EXPECT_EQ(r.range(c.min, c.max), expected);
        }
    }
}

TEST(Random, IntRangeStaysBelowMaxAndCoversSmallRanges) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {
        {0, 10},
        {-5, 5},
        {3, 4},
        {-3, -1},
        {INT_MIN, INT_MAX},
        {INT_MIN, INT_MIN + 3},
        {INT_MAX - 3, INT_MAX},
    };
    Random r(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        const std::int64_t span = static_cast<std::int64_t>(c.max) - c.min;
        std::vector<bool> seen(static_cast<std::size_t>(std::min<std::int64_t>(span, 16)));
        for (int i = 0; i < 20000; ++i) {
            const int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            if (span <= 16) {
                seen[static_cast<std::size_t>(v - static_cast<std::int64_t>(c.min))] = true;
            }
        }
        if (span <= 16) {
            EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool s) { return s; }));
        }
    }
}

TEST(Random, EmptyOrInvertedIntRangeGivesMin) {
    Random r(3);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(7, 3), 7);
    EXPECT_EQ(r.range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, IntRangeIsEven) {
    Random r(2024);
    std::vector<int> counts(10);
    for (int i = 0; i < 100000; ++i) {
        ++counts[static_cast<std::size_t>(r.range(0, 10))];
    }
    // 9 degrees of freedom: 40 is far past any plausible chance result, and far below
    // what a missing value or a lopsided draw produces.
    EXPECT_LT(chi_square(counts), 40.0);
}

// With a span of 3 * 2^30, reducing a 32-bit draw modulo the span would give the lowest
// 2^30 values twice the weight of the rest: half the draws instead of a third.
TEST(Random, IntRangeHasNoModuloBiasOnWideSpans) {
    Random r(99);
    const int min = INT_MIN;
    const int max = static_cast<int>(INT_MIN + 3 * (std::int64_t{1} << 30));
    const int first_quarter_end = static_cast<int>(INT_MIN + (std::int64_t{1} << 30));
    int low = 0;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) {
        low += r.range(min, max) < first_quarter_end;
    }
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.02);
}

struct FloatCase {
    float min, max;
};
const FloatCase kFloatRanges[] = {
    {0.0f, 1.0f},     {-2.5f, 2.5f}, {0.1f, 0.3f},    {1000.0f, 1001.0f},
    {-1.0f, -0.999f}, {5.0f, 5.0f},  {-3e38f, 3e38f},
};

TEST(Random, FloatRangeStaysWithinBothBoundsAndSpreads) {
    Random r(11);
    for (const FloatCase& c : kFloatRanges) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        std::vector<int> bins(10);
        for (int i = 0; i < 20000; ++i) {
            const float v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            if (c.max > c.min) {
                const double f = (double{v} - c.min) / (double{c.max} - c.min);
                ++bins[std::min<std::size_t>(static_cast<std::size_t>(f * 10), 9)];
            }
        }
        if (c.max > c.min) {
            EXPECT_LT(chi_square(bins), 40.0);  // 9 degrees of freedom, as above
        }
    }
}

// The first draw of these seeds has its top 24 bits all ones and all zeros (found by a
// search over seeds and checked against the reference generator), the two extremes the
// float draws are built from. The published-sequence test above keeps them valid.
constexpr std::uint64_t kSeedAllOnes = 8280086;
constexpr std::uint64_t kSeedAllZeros = 15115159;

TEST(Random, FloatRangeReachesBothBoundsExactly) {
    for (const FloatCase& c : kFloatRanges) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        Random high(kSeedAllOnes), low(kSeedAllZeros);
        EXPECT_EQ(high.range(c.min, c.max), c.max);
        EXPECT_EQ(low.range(c.min, c.max), c.min);
    }
    Random high(kSeedAllOnes), low(kSeedAllZeros);
    EXPECT_EQ(high.value(), 1.0f);
    EXPECT_EQ(low.value(), 0.0f);
}

TEST(Random, ShuffleGivesThePublishedOrder) {
    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    Random r(7);
    r.shuffle_by_keys(items);
    EXPECT_EQ(items, (std::vector<int>{6, 7, 9, 1, 8, 0, 2, 5, 3, 4}));
}

// The order is fully defined: one value() key per element, in element order, and equal
// keys keep their original order. Enough elements that 24-bit keys collide.
TEST(Random, ShuffleSortsByFreshKeysKeepingTiesInOrder) {
    const std::size_t n = 20000;
    std::vector<std::size_t> items(n);
    std::iota(items.begin(), items.end(), std::size_t{0});
    Random key_source(5);
    std::vector<float> keys(n);
    for (float& k : keys) {
        k = key_source.value();
    }

    Random r(5);
    r.shuffle_by_keys(items);

    bool saw_tie = false;
    for (std::size_t j = 0; j + 1 < n; ++j) {
        const std::size_t a = items[j], b = items[j + 1];
        ASSERT_LE(keys[a], keys[b]) << "at " << j;
        if (keys[a] == keys[b]) {
            saw_tie = true;
            ASSERT_LT(a, b) << "tie reordered at " << j;
        }
    }
    EXPECT_TRUE(saw_tie) << "seed gives no equal keys; the tie rule went unchecked";
    std::vector<std::size_t> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < n; ++i) {
        ASSERT_EQ(sorted[i], i);
    }
}

TEST(Random, ShuffleIsRepeatableBySeed) {
    std::vector<int> base(50);
    std::iota(base.begin(), base.end(), 0);
    std::vector<int> a = base, b = base, c = base;
    Random ra(31), rb(31), rc(32);
    ra.shuffle_by_keys(a);
    rb.shuffle_by_keys(b);
    rc.shuffle_by_keys(c);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, base);
}

TEST(Random, ShuffleMovesMoveOnlyItemsAndLeavesEmptyAlone) {
    std::vector<std::unique_ptr<int>> items(8);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = std::make_unique<int>(static_cast<int>(i));
    }
    Random r(1);
    r.shuffle_by_keys(items);
    std::vector<int> values;
    for (const auto& p : items) {
        ASSERT_NE(p, nullptr);
        values.push_back(*p);
    }
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    std::vector<int> empty;
    r.shuffle_by_keys(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(Random, ShuffleGivesEveryOrderOfThreeEvenly) {
    Random r(77);
    std::vector<int> counts(6);
    for (int i = 0; i < 60000; ++i) {
        std::vector<int> v{0, 1, 2};
        r.shuffle_by_keys(v);
        // Rank the permutation: first element picks one of three, the second one of two.
        const int rank = v[0] * 2 + (v[1] > v[2] ? 1 : 0);
        ++counts[static_cast<std::size_t>(rank)];
    }
    EXPECT_LT(chi_square(counts), 30.0);  // 5 degrees of freedom
}

}  // namespace
}  // namespace pk
