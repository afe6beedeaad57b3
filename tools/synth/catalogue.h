// Every clip the game loads, by the resource path it is loaded from.
#pragma once

#include <span>

#include "tools/synth/dsp.h"

namespace pk::synth {

struct ClipRecipe {
    const char* path;  // under the resources folder, without extension
    int rate;
    Samples (*render)();
    bool loop = false;  // a tune, played round and round
};

std::span<const ClipRecipe> catalogue();

}  // namespace pk::synth
