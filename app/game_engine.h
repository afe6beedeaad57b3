// Builds the game's engine from the command line: services, data folder, language, seed,
// the game's components and the start-up step.
#pragma once

#include <functional>
#include <memory>

#include "app/options.h"
#include "engine/engine_host.h"

namespace pk::app {

// Lets a platform wrap the settings store it is given (the web build syncs its folder to
// IndexedDB after every write).
using SettingsWrapper =
    std::function<std::unique_ptr<SettingsStore>(std::unique_ptr<SettingsStore>)>;

// `urls` is the platform's link opener; without one (headless) links are only recorded.
std::unique_ptr<EngineHost> make_game_engine(const Options& options,
                                             std::unique_ptr<AudioBackend> audio,
                                             std::unique_ptr<UrlOpener> urls, int screen_width,
                                             int screen_height,
                                             const SettingsWrapper& wrap_settings = {});
// Loads the first scene ("IntroScene" unless --scene says otherwise).
bool start_game(EngineHost& engine, const Options& options);
// Runs a whole headless session; the process exit status.
int run_headless(const Options& options);
// Runs the game in a window; the process exit status.
int run_window(const Options& options);

}  // namespace pk::app
