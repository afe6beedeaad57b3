// Registers every component type of hub/.
#include "hub/register.h"

namespace pk::hub {

void register_components(ComponentRegistry& /*registry*/) {}

}  // namespace pk::hub
