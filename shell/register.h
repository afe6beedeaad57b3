// The component types of shell/, for the scene files.
#pragma once

#include "engine/type_info.h"

namespace pk::shell {

void register_components(ComponentRegistry& registry);

}  // namespace pk::shell
