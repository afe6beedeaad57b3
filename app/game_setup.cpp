// The game's components, collected from every folder that has them, and the shared state
// for the headless dump.
#include "app/game_setup.h"

#include <memory>

#include "app/headless_driver.h"
#include "games/register.h"
#include "hub/register.h"
#include "progress/register.h"
#include "progress/visit_diary.h"
#include "shell/game_state.h"
#include "shell/register.h"

namespace pk::app {

void register_game_components(EngineHost& engine) {
    shell::register_components(engine.registry());
    hub::register_components(engine.registry());
    progress::register_components(engine.registry());
    games::register_components(engine.registry());
    // An engine that only previews scenes keeps no diary.
    if (!engine.preview()) engine.add_watcher(std::make_unique<progress::VisitRecorder>(engine));
}

void before_first_scene(EngineHost& engine) {
    shell::before_first_scene(engine);
}

nlohmann::ordered_json game_state() {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : shell::shared_state()) out[key] = field_json(value);
    return out;
}

void reset_game_state() {
    shell::reset_shared_state();
}

}  // namespace pk::app
