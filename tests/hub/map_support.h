// What the shell and hub tests share: an engine over the real assets (with a few stand-in
// game scenes in front, so that a launch lands somewhere known), taps at objects, and
// readers of the trace.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/headless_driver.h"
#include "engine/engine.h"
#include "engine/pointer.h"
#include "shell/general.h"

namespace pk::hub::testing {

inline const std::filesystem::path kStandIns = std::filesystem::path(PK_SOURCE_DIR) / "tests/hub";

struct MapRunOptions {
    std::string language = "en";
    std::string device_model = "Generic Android Device";
    // Stand-in game scenes in front of the real ones ("Game_3_Scene" with a back button,
    // "Game_10_Scene", "PlayRoom_Scene").
    bool stand_ins = true;
    // An extra asset folder in front of everything (a changed copy of a real scene).
    std::filesystem::path front;
    RecordingUrlOpener* urls = nullptr;  // receives ownership of a new opener when set
};

// A run of the game: a fresh shared state and an engine with the game's components.
struct MapRun {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<app::HeadlessDriver> driver;
    RecordingUrlOpener* urls = nullptr;

    explicit MapRun(const MapRunOptions& options = {}) {
        shell::General::reset();
        EngineConfig config;
        config.asset_roots.clear();
        if (!options.front.empty()) config.asset_roots.push_back(options.front);
        if (options.stand_ins) config.asset_roots.push_back(kStandIns);
        config.asset_roots.push_back(PK_ASSETS_DIR);
        config.asset_roots.push_back(PK_GENERATED_ASSETS_DIR);
        config.language = options.language;
        config.device_model = options.device_model;
        config.echo_log = false;
        auto opener = std::make_unique<RecordingUrlOpener>();
        urls = opener.get();
        config.urls = std::move(opener);
        engine = std::make_unique<Engine>(std::move(config));
        app::register_game_components(*engine);
        driver = std::make_unique<app::HeadlessDriver>(*engine);
    }
    ~MapRun() {
        driver.reset();
        engine.reset();
        shell::General::reset();
    }

    // Loads a scene at once and runs its first frame (its components start).
    void enter(const std::string& scene) {
        if (!engine->load_scene_now(scene)) throw std::runtime_error("cannot load " + scene);
        driver->step_frames(1);
    }
    // Runs frames until the last one run is the last frame at or before game time `t`.
    void until(double t) {
        while (engine->time() + app::HeadlessDriver::kFrame <= t + 1e-6) driver->step_frames(1);
    }
    void wait(double seconds) { until(engine->time() + seconds); }
    // A finger down on the object's pivot for one frame, then up.
    void tap(const std::string& name) {
        auto at = driver->screen_of(name);
        if (!at) throw std::runtime_error("no active object " + name);
        engine->pointer().press(*at);
        driver->step_frames(1);
        engine->pointer().release();
        driver->step_frames(1);
    }
    SceneObject& obj(const std::string& name) { return *engine->find(name); }
    bool exists(const std::string& name) { return static_cast<bool>(engine->find(name)); }

    std::vector<nlohmann::json> events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& line : engine->trace().lines()) {
            auto j = nlohmann::json::parse(line);
            if (j.value("event", "") == name) out.push_back(j);
        }
        return out;
    }
    // Game times at which `clip` started.
    std::vector<double> sound_starts(const std::string& clip) const {
        std::vector<double> out;
        for (auto& e : events("sound_started"))
            if (e.value("clip", "") == clip) out.push_back(e["t"].get<double>());
        return out;
    }
    std::vector<std::string> scenes_loaded() const {
        std::vector<std::string> out;
        for (auto& e : events("scene_loaded")) out.push_back(e["scene"].get<std::string>());
        return out;
    }
    std::vector<std::string> faults() const {
        std::vector<std::string> out;
        for (auto& e : events("fault")) out.push_back(e["text"].get<std::string>());
        return out;
    }
    RecordingUsageStats& usage() { return dynamic_cast<RecordingUsageStats&>(engine->usage()); }
};

}  // namespace pk::hub::testing
