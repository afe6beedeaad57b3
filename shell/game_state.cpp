// Start-up step and the shared state for the dump; filled in with the shared state record.
#include "shell/game_state.h"

namespace pk::shell {

void before_first_scene(Engine&) {}

std::vector<std::pair<std::string, FieldValue>> shared_state() { return {}; }

void reset_shared_state() {}

}  // namespace pk::shell
