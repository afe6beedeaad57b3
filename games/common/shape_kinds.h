// Shape kinds for the shape games: a random draw from 0 to 9 through the shared shape
// table. The kind names the picture "shapes/" + kind.
#pragma once

#include <string>

#include "engine/engine.h"

namespace pk::games {

// A kind drawn from the table (kinds may repeat from one draw to the next).
std::string random_shape_kind(Engine& engine);

}  // namespace pk::games
