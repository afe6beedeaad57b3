// The component types of games/, for the scene files.
#pragma once

#include "engine/type_info.h"

namespace pk::games {

void register_components(ComponentRegistry& registry);

}  // namespace pk::games
