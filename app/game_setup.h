// Wires the game's own components into an engine: every component type the scene files
// may name, the play diary's record of visits, the start-up step, and the shared state the
// headless dump shows.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/engine_host.h"

namespace pk::app {

// Also starts recording the visits of game scenes in the play diary.
void register_game_components(EngineHost& engine);
// Runs what must happen before the first scene loads.
void before_first_scene(EngineHost& engine);
// The shared game state record, field by field in declared order.
nlohmann::ordered_json game_state();
// Puts the shared game state back to its initial values (a fresh run, for tests).
void reset_game_state();

}  // namespace pk::app
