// The game's components, collected from every folder that has them.
#include "app/game_setup.h"

namespace pk::app {

void register_game_components(Engine&) {}

void before_first_scene(Engine&) {}

nlohmann::ordered_json game_state() { return nlohmann::ordered_json::object(); }

void reset_game_state() {}

}  // namespace pk::app
