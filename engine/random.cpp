// xoshiro256** seeded through splitmix64, and the ranges drawn from it. Every draw is
// integer arithmetic or one float rounding, so a seed gives the same numbers everywhere.
#include "engine/random.h"

#include <algorithm>

namespace pk {
namespace {

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// splitmix64 spreads any seed, 0 included, over the whole state, which xoshiro needs:
// an all-zero state would stay zero for ever.
void Random::reseed(std::uint64_t seed) {
    for (std::uint64_t& s : state_) {
        s = splitmix64(seed);
    }
}

std::uint64_t Random::next_u64() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

// Lemire's multiply-and-reject: a 32-bit draw times the span, whose high half is the
// result; the rare low halves below 2^32 mod span are redrawn, so there is no bias at all.
int Random::range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Computed in 64 bits: max - min overflows int for spans past INT_MAX.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t m = (next_u64() >> 32) * span;
    if (static_cast<std::uint32_t>(m) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(m) < threshold) {
            m = (next_u64() >> 32) * span;
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

// 24 bits fill a float's significand exactly; dividing by 2^24 - 1 rather than 2^24 makes
// both 0 and 1 reachable. The two-sided blend returns min at u = 0 and max at u = 1
// exactly (min + u * (max - min) can round below max), and the clamp keeps rounding in
// between from stepping outside the bounds.
float Random::range(float min, float max) {
    const float u = static_cast<float>(next_u64() >> 40) / 16777215.0f;
    const float r = (1.0f - u) * min + u * max;
    return std::clamp(r, std::min(min, max), std::max(min, max));
}

float Random::value() {
    return range(0.0f, 1.0f);
}

}  // namespace pk
