// Registers every component type of progress/.
#include "progress/register.h"

namespace pk::progress {

void register_components(ComponentRegistry& /*registry*/) {}

}  // namespace pk::progress
