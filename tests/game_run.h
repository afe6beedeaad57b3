// One headless run of the whole game for tests: an engine over the real assets (test folders
// may stand in front of them) with every game component, a driver at 60 frames per second,
// and readers of the trace. The hub, game and progress test helpers are layers over it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/headless_driver.h"
#include "engine/engine_host.h"
#include "engine/pointer.h"
#include "shell/general.h"

namespace pk::testing {

struct GameRunOptions {
    // Searched before the real assets, first one first, so that a scene here stands in for a
    // real scene of the same name.
    std::vector<std::filesystem::path> front_roots;
    std::uint64_t seed = 1;
    std::string language = "en";
    std::string device_model = "Generic Android Device";
    std::unique_ptr<SettingsStore> settings;  // a memory store when null
    std::unique_ptr<UrlOpener> urls;          // a recording opener when null
    std::optional<LocalTime> clock_start;     // the system's local clock when unset
};

// The engine alone, for a test that drives it outside a GameRun (a child process, say);
// the shared game state is the caller's to reset.
inline std::unique_ptr<EngineHost> make_game_engine(GameRunOptions options) {
    EngineConfig config;
    config.asset_roots = std::move(options.front_roots);
    config.asset_roots.push_back(PK_ASSETS_DIR);
    config.asset_roots.push_back(PK_GENERATED_ASSETS_DIR);
    config.seed = options.seed;
    config.language = std::move(options.language);
    config.device_model = std::move(options.device_model);
    config.settings = std::move(options.settings);
    config.urls = std::move(options.urls);
    config.clock_start = options.clock_start;
    config.echo_log = false;
    auto engine = std::make_unique<EngineHost>(std::move(config));
    app::register_game_components(*engine);
    return engine;
}

// Runs frames while the next one would come no later than game time `t` + `slack`: with a
// tiny slack the last frame run is the last at or before `t`, with half a frame the nearest.
inline void step_until(app::HeadlessDriver& driver, EngineHost& engine, double t,
                       double slack = 1e-6) {
    while (engine.time() + app::HeadlessDriver::kFrame <= t + slack) driver.step_frames(1);
}

// --- Trace readers. Every trace line is one JSON object with an "event" field.

inline std::vector<nlohmann::json> trace_events(EngineHost& engine) {
    std::vector<nlohmann::json> out;
    for (const auto& line : engine.trace().lines()) out.push_back(nlohmann::json::parse(line));
    return out;
}

inline std::vector<nlohmann::json> trace_events(EngineHost& engine, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (auto& e : trace_events(engine))
        if (e.value("event", "") == name) out.push_back(std::move(e));
    return out;
}

// Game times at which `clip` ("sounds/kids") started, in order.
inline std::vector<double> sound_starts(EngineHost& engine, const std::string& clip) {
    std::vector<double> out;
    for (const auto& e : trace_events(engine, "sound_started"))
        if (e.value("clip", "") == clip) out.push_back(e["t"].get<double>());
    return out;
}

inline std::vector<std::string> scenes_loaded(EngineHost& engine) {
    std::vector<std::string> out;
    for (const auto& e : trace_events(engine, "scene_loaded"))
        out.push_back(e["scene"].get<std::string>());
    return out;
}

inline std::vector<std::string> faults(EngineHost& engine) {
    std::vector<std::string> out;
    for (const auto& e : trace_events(engine, "fault")) out.push_back(e["text"].get<std::string>());
    return out;
}

// A run of the game. The shared game state (rounds played, toys won) outlives any one engine,
// so it is reset before the engine is made and again after it is gone.
class GameRun {
public:
    explicit GameRun(GameRunOptions options = {}) { restart(std::move(options)); }
    ~GameRun() {
        driver.reset();
        engine.reset();
        shell::General::reset();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // A new engine, as after a restart of the application.
    void restart(GameRunOptions options) {
        shell::General::reset();
        driver.reset();
        engine = make_game_engine(std::move(options));
        driver = std::make_unique<app::HeadlessDriver>(*engine);
    }

    void frame() { driver->step_frames(1); }
    void frames(int n) { driver->step_frames(n); }
    void until(double t, double slack = 1e-6) { step_until(*driver, *engine, t, slack); }
    void wait(double seconds) { until(engine->time() + seconds); }

    SceneObject& object(const std::string& name) const {
        ObjectRef o = engine->find(name);
        if (!o) throw std::runtime_error("no active object " + name);
        return *o;
    }
    bool exists(const std::string& name) const { return static_cast<bool>(engine->find(name)); }

    // A finger down for one frame, then up for one.
    void tap_at(Vec2 at) {
        engine->pointer().press(at);
        frame();
        engine->pointer().release();
        frame();
    }
    // A finger's tap on the object's pivot as the screen shows it; tapping what is not on
    // the screen is a mistake of the test.
    void tap(const std::string& name) {
        std::string why;
        auto at = driver->finger_point(name, why);
        if (!at) throw std::runtime_error(why);
        tap_at(*at);
    }

    std::unique_ptr<EngineHost> engine;
    std::unique_ptr<app::HeadlessDriver> driver;
};

}  // namespace pk::testing
