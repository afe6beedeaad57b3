// Builds the game's engine from the command line: services, data folder, language, seed,
// the game's components and the start-up step.
#pragma once

#include <memory>

#include "app/options.h"
#include "engine/engine.h"

namespace pk::app {

std::unique_ptr<Engine> make_game_engine(const Options& options, std::unique_ptr<AudioBackend> audio,
                                         int screen_width, int screen_height);
// Loads the first scene ("IntroScene" unless --scene says otherwise).
bool start_game(Engine& engine, const Options& options);
// Runs a whole headless session; the process exit status.
int run_headless(const Options& options);
// Runs the game in a window; the process exit status.
int run_window(const Options& options);

}  // namespace pk::app
