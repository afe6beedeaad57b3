// The component types of progress/, for the scene files.
#pragma once

#include "engine/type_info.h"

namespace pk::progress {

void register_components(ComponentRegistry& registry);

}  // namespace pk::progress
