// The engine's one random generator: seedable, so that a scripted run with a seed is
// repeatable byte for byte on every machine (no std:: distributions, whose output differs
// between standard libraries).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pk {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // An integer in [min, max): never max. Returns min when max <= min.
    int range(int min, int max);
    // A float in [min, max], both bounds included.
    float range(float min, float max);
    // A float in [0, 1].
    float value();

    // Shuffle by a fresh random sort key per element, then a sort by that key.
    template <class T>
    void shuffle_by_keys(std::vector<T>& items);

    std::uint64_t next_u64();

private:
    std::uint64_t state_[4]{};
};

}  // namespace pk

#include "engine/random_inl.h"
