// What the progress tests share: a run of the game over the test scenes and the real assets,
// a fixture that makes one per test, and readers of the trace (sounds started, scenes loaded,
// faults).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene_object.h"
#include "tests/game_run.h"

namespace pk::progress::testing {

inline const std::filesystem::path kTestRoot =
    std::filesystem::path(PK_SOURCE_DIR) / "tests/progress";

// The test scenes come first so that they stand in for real scenes of the same name;
// with `stub_destinations` an empty "MainScene" and "PlayRoom_Scene" do as well.
inline pk::testing::GameRunOptions run_options(bool stub_destinations,
                                               std::unique_ptr<SettingsStore> store = nullptr) {
    pk::testing::GameRunOptions options;
    options.front_roots = {kTestRoot};
    if (stub_destinations) options.front_roots.push_back(kTestRoot / "destinations");
    options.settings = std::move(store);
    return options;
}

inline std::unique_ptr<EngineHost> make_engine(bool stub_destinations,
                                               std::unique_ptr<SettingsStore> store = nullptr) {
    return pk::testing::make_game_engine(run_options(stub_destinations, std::move(store)));
}

// Runs frames until the last one run is the frame nearest to game time `t` (frame times are
// sums of a float step and drift from multiples of 1/60 by a little).
inline void run_until(app::HeadlessDriver& driver, EngineHost& engine, double t) {
    pk::testing::step_until(driver, engine, t, app::HeadlessDriver::kFrame / 2);
}

struct TraceEvent {
    double t;
    nlohmann::json fields;
};

inline std::vector<TraceEvent> events(EngineHost& engine, const std::string& name) {
    std::vector<TraceEvent> out;
    for (auto& j : pk::testing::trace_events(engine, name))
        out.push_back({j["t"].get<double>(), std::move(j)});
    return out;
}

// Starts of `clip` ("sounds/kids"), in order.
inline std::vector<TraceEvent> sounds_started(EngineHost& engine, const std::string& clip) {
    std::vector<TraceEvent> out;
    for (auto& e : events(engine, "sound_started"))
        if (e.fields.value("clip", "") == clip) out.push_back(e);
    return out;
}

using pk::testing::faults;
using pk::testing::scenes_loaded;

// The game-less game scene with reward number 7, and the key its won toy is stored under.
constexpr const char* kGameScene = "Game_7_Scene";
constexpr const char* kGameKey = "RewardToyList_7";

// A run of the game per test, with the shared game state reset around it.
class ProgressTest : public ::testing::Test, public pk::testing::GameRun {
protected:
    explicit ProgressTest(bool stub_destinations)
        : GameRun(run_options(stub_destinations)), stub_destinations_(stub_destinations) {}

    void fresh_run() { restart(run_options(stub_destinations_)); }

    // Loads the game scene with `played` rounds already counted and runs its first frame.
    void enter(int played, bool toy_won_before = false) {
        shell::General::Played = played;
        if (toy_won_before) engine->settings().set_int(kGameKey, 1);
        ASSERT_TRUE(engine->load_scene_now(kGameScene));
        driver->step_frames(1);
    }

    // The live children of "Canvas" called `name` (effects and panels the game adds there).
    std::vector<SceneObject*> on_canvas(const std::string& name) {
        std::vector<SceneObject*> out;
        for (SceneObject* c : engine->find("Canvas")->children()) {
            if (c->alive() && c->name() == name) out.push_back(c);
        }
        return out;
    }

private:
    bool stub_destinations_;
};

}  // namespace pk::progress::testing
