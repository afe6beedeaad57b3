// What the application shell offers the executable: the start-up step before the first
// scene, and the shared game state as named values for the headless dump.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/type_info.h"

namespace pk::shell {

// Runs once, before the first scene is loaded.
void before_first_scene(Engine& engine);
// Every public field of the shared state record, in declared order. Lists that do not
// exist yet are left out.
std::vector<std::pair<std::string, FieldValue>> shared_state();
// Back to the initial values, as at a fresh start of the application (tests).
void reset_shared_state();

}  // namespace pk::shell
