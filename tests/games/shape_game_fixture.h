// A headless game on the real scene files, for the shape-game tests: the engine with every
// game component, a driver at 60 frames per second, and the few looks a test needs into
// the scene (objects by name, screen points, the trace's sound lines).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "app/headless_driver.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/pointer.h"
#include "engine/sprite.h"
#include "shell/general.h"

namespace pk::testing {

struct SoundStart {
    double scene_time;
    std::string clip;
};

class ShapeGame {
public:
    explicit ShapeGame(std::uint64_t seed = 1) {
        shell::General::reset();
        EngineConfig config;
        config.asset_roots = {PK_ASSETS_DIR, PK_GENERATED_ASSETS_DIR};
        config.seed = seed;
        config.echo_log = false;
        engine = std::make_unique<Engine>(std::move(config));
        app::register_game_components(*engine);
        driver = std::make_unique<app::HeadlessDriver>(*engine);
    }

    static bool scene_exists(const std::string& name) {
        return std::filesystem::exists(std::filesystem::path(PK_ASSETS_DIR) / "scenes" / (name + ".json"));
    }

    // Loads a scene at once; the next frame is its first (scene time 0).
    void load(const std::string& name) {
        ASSERT_TRUE(engine->load_scene_now(name)) << fault_text();
    }

    // The scene time of the frame that ran last.
    double scene_time() const { return engine->time_since_scene_load(); }

    void frame() { driver->step_frames(1); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Runs frames until the one at scene time `seconds` has run (at least one frame).
    void run_until(double seconds) {
        do frame();
        while (scene_time() + 1e-6 < seconds);
    }

    SceneObject& object(const std::string& name) const {
        ObjectRef o = engine->find(name);
        if (!o) throw std::runtime_error("no active object " + name);
        return *o;
    }
    bool exists(const std::string& name) const { return static_cast<bool>(engine->find(name)); }
    Vec2 screen_of(const SceneObject& obj) const {
        const Vec3 s = engine->main_camera().world_to_screen(obj.position());
        return {s.x, s.y};
    }

    // The pointer, acted on in the next frame.
    void press(Vec2 at) { engine->pointer().press(at); }
    void move(Vec2 at) { engine->pointer().move(at); }
    void release() { engine->pointer().release(); }
    // Press, one frame, release, one frame.
    void tap(Vec2 at) {
        press(at);
        frame();
        release();
        frame();
    }

    // Moves the held pointer from `from` to `to` in `steps` frames.
    void drag_path(Vec2 from, Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            frame();
        }
    }

    // The sounds started since the active scene was loaded, at scene times.
    std::vector<SoundStart> sounds_started() const {
        const double zero = engine->time() - engine->time_since_scene_load();
        std::vector<SoundStart> out;
        for (const auto& line : engine->trace().lines()) {
            const auto j = nlohmann::json::parse(line);
            const std::string event = j.value("event", "");
            if (event == "scene_loaded") out.clear();
            if (event != "sound_started") continue;
            out.push_back({j.value("t", 0.0) - zero, j.value("clip", "")});
        }
        return out;
    }

    std::string fault_text() const {
        std::string out;
        for (const auto& line : engine->trace().lines())
            if (line.find("\"event\":\"fault\"") != std::string::npos) out += line + "\n";
        return out;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<app::HeadlessDriver> driver;
};

}  // namespace pk::testing
