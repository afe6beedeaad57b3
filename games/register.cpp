// Registers every component type of games/.
#include "games/register.h"

namespace pk::games {

void register_components(ComponentRegistry& /*registry*/) {}

}  // namespace pk::games
