// Registers every component type of hub/.
#include "hub/register.h"

#include "hub/nav_button_script.h"

namespace pk::hub {

void register_components(ComponentRegistry& registry) { registry.add(NavButtonScript::describe()); }

}  // namespace pk::hub
