// The component types of hub/, for the scene files.
#pragma once

#include "engine/type_info.h"

namespace pk::hub {

void register_components(ComponentRegistry& registry);

}  // namespace pk::hub
