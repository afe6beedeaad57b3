// What the shell and hub tests share: a run of the game over the real assets with a few
// stand-in game scenes in front, so that a launch lands somewhere known, and a recording
// URL opener to read back.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/game_run.h"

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
};

inline pk::testing::GameRunOptions map_run_options(const MapRunOptions& options,
                                                   std::unique_ptr<RecordingUrlOpener> urls) {
    pk::testing::GameRunOptions run;
    if (!options.front.empty()) run.front_roots.push_back(options.front);
    if (options.stand_ins) run.front_roots.push_back(kStandIns);
    run.language = options.language;
    run.device_model = options.device_model;
    run.urls = std::move(urls);
    return run;
}

struct MapRun : pk::testing::GameRun {
    RecordingUrlOpener* urls;  // owned by the engine

    explicit MapRun(const MapRunOptions& options = {}) : MapRun(options, new RecordingUrlOpener) {}

    // Loads a scene at once and runs its first frame (its components start).
    void enter(const std::string& scene) {
        if (!engine->load_scene_now(scene)) throw std::runtime_error("cannot load " + scene);
        frame();
    }
    SceneObject& obj(const std::string& name) { return object(name); }

    std::vector<nlohmann::json> events(const std::string& name) const {
        return pk::testing::trace_events(*engine, name);
    }
    std::vector<double> sound_starts(const std::string& clip) const {
        return pk::testing::sound_starts(*engine, clip);
    }
    std::vector<std::string> scenes_loaded() const { return pk::testing::scenes_loaded(*engine); }
    std::vector<std::string> faults() const { return pk::testing::faults(*engine); }
    RecordingUsageStats& usage() { return dynamic_cast<RecordingUsageStats&>(engine->usage()); }

private:
    // The engine takes the opener before `urls` can be set from it, so it comes in bare.
    MapRun(const MapRunOptions& options, RecordingUrlOpener* opener)
        : GameRun(map_run_options(options, std::unique_ptr<RecordingUrlOpener>(opener))),
          urls(opener) {}
};

}  // namespace pk::hub::testing
