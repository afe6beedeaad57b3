// What the progress tests share: an engine over the test scenes and the real assets, a
// fixture that restarts it, and readers of the trace (sounds started, scenes loaded, faults).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/headless_driver.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "shell/general.h"

namespace pk::progress::testing {

inline const std::filesystem::path kTestRoot =
    std::filesystem::path(PK_SOURCE_DIR) / "tests/progress";

// The test scenes come first so that they stand in for real scenes of the same name;
// with `stub_destinations` an empty "MainScene" and "PlayRoom_Scene" do as well.
inline std::unique_ptr<Engine> make_engine(bool stub_destinations,
                                           std::unique_ptr<SettingsStore> store = nullptr) {
    EngineConfig config;
    config.asset_roots = {kTestRoot};
    if (stub_destinations) config.asset_roots.push_back(kTestRoot / "destinations");
    config.asset_roots.push_back(PK_ASSETS_DIR);
    config.asset_roots.push_back(PK_GENERATED_ASSETS_DIR);
    config.settings = std::move(store);
    config.echo_log = false;
    auto engine = std::make_unique<Engine>(std::move(config));
    app::register_game_components(*engine);
    return engine;
}

// Runs frames until the last one run is the frame nearest to game time `t` (frame times are
// sums of a float step and drift from multiples of 1/60 by a little).
inline void run_until(app::HeadlessDriver& driver, Engine& engine, double t) {
    constexpr double frame = app::HeadlessDriver::kFrame;
    while (engine.time() + frame <= t + frame / 2) driver.step_frames(1);
}

struct TraceEvent {
    double t;
    nlohmann::json fields;
};

inline std::vector<TraceEvent> events(Engine& engine, const std::string& name) {
    std::vector<TraceEvent> out;
    for (const auto& line : engine.trace().lines()) {
        auto j = nlohmann::json::parse(line);
        if (j.value("event", "") == name) out.push_back({j["t"].get<double>(), j});
    }
    return out;
}

// Starts of `clip` ("sounds/kids"), in order.
inline std::vector<TraceEvent> sounds_started(Engine& engine, const std::string& clip) {
    std::vector<TraceEvent> out;
    for (auto& e : events(engine, "sound_started"))
        if (e.fields.value("clip", "") == clip) out.push_back(e);
    return out;
}

inline std::vector<std::string> scenes_loaded(Engine& engine) {
    std::vector<std::string> out;
    for (auto& e : events(engine, "scene_loaded"))
        out.push_back(e.fields["scene"].get<std::string>());
    return out;
}

inline std::vector<std::string> faults(Engine& engine) {
    std::vector<std::string> out;
    for (auto& e : events(engine, "fault")) out.push_back(e.fields["text"].get<std::string>());
    return out;
}

// The game-less game scene with reward number 7, and the key its won toy is stored under.
constexpr const char* kGameScene = "Game_7_Scene";
constexpr const char* kGameKey = "RewardToyList_7";

// An engine and driver per test; the shared game state (rounds played, toys won) is reset
// around each test and at every restart, since it outlives any one engine.
class ProgressTest : public ::testing::Test {
  protected:
    explicit ProgressTest(bool stub_destinations) : stub_destinations_(stub_destinations) {}
    void SetUp() override { fresh_run(); }
    void TearDown() override { shell::General::reset(); }

    // A new engine, as after a restart of the application.
    void fresh_run() {
        shell::General::reset();
        driver.reset();
        engine = make_engine(stub_destinations_);
        driver = std::make_unique<app::HeadlessDriver>(*engine);
    }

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

    std::unique_ptr<Engine> engine;
    std::unique_ptr<app::HeadlessDriver> driver;

  private:
    bool stub_destinations_;
};

}  // namespace pk::progress::testing
