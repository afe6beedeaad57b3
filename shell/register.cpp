// Registers every component type of shell/.
#include "shell/register.h"

namespace pk::shell {

void register_components(ComponentRegistry& /*registry*/) {}

}  // namespace pk::shell
