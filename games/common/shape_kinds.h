// The table that turns a random draw from 0 to 9 into a shape kind: nine kinds, the circle
// in two places, so it comes up twice as often. The kind names the picture "shapes/" + kind.
#pragma once

#include <string>

#include "engine/engine.h"

namespace pk::games {

// The kind at `value` (0 to 9) of the table.
const char* shape_kind(int value);
// A kind drawn from the table (kinds may repeat from one draw to the next).
std::string random_shape_kind(Engine& engine);

}  // namespace pk::games
