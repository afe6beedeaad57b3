// Every clip the game loads, by the resource path it is loaded from.
#pragma once

#include <span>

#include "tools/synth/dsp.h"

namespace pk::synth {

struct ClipRecipe {
    const char* path;  // under the resources folder, without extension
    int rate;
    Samples (*render)();
};

std::span<const ClipRecipe> catalogue();

}  // namespace pk::synth
