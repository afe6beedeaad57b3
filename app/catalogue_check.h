// The scene checker's look at the catalogue of games: every game it lists must have its
// scene, built from what the catalogue says, its map page, its button's picture and its toy's
// picture, and no number may stand twice.
#pragma once

#include <vector>

#include "app/scene_checker.h"
#include "engine/engine_host.h"

namespace pk::app {

std::vector<CheckFinding> check_catalogue(EngineHost& engine);

}  // namespace pk::app
