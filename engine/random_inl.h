// Random::shuffle_by_keys, kept out of random.h so that the class reads on one screen.
#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

#include "engine/random.h"

namespace pk {

// Keys are drawn in element order and equal keys keep that order (a stable sort), so the
// result depends on the seed alone, not on the standard library's sort.
template <class T>
void Random::shuffle_by_keys(std::vector<T>& items) {
    std::vector<float> keys(items.size());
    for (float& k : keys) {
        k = value();
    }
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<T> shuffled;
    shuffled.reserve(items.size());
    for (std::size_t i : order) {
        shuffled.push_back(std::move(items[i]));
    }
    items = std::move(shuffled);
}

}  // namespace pk
