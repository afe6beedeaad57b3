// A headless game on the real scene files, for the shape-game tests: a run of the game with
// the looks a test needs into the scene (screen points, scene times, the sounds started since
// the scene loaded) and a pointer acted on in the next frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/sprite.h"
#include "tests/game_run.h"

namespace pk::testing {

struct SoundStart {
    double scene_time;
    std::string clip;
};

class ShapeGame : public GameRun {
public:
    explicit ShapeGame(std::uint64_t seed = 1) : GameRun(seeded(seed)) {}

    static bool scene_exists(const std::string& name) {
        return std::filesystem::exists(std::filesystem::path(PK_ASSETS_DIR) / "scenes" /
                                       (name + ".json"));
    }

    // Loads a scene at once; the next frame is its first (scene time 0).
    void load(const std::string& name) {
        ASSERT_TRUE(engine->load_scene_now(name)) << fault_text();
    }

    // The scene time of the frame that ran last.
    double scene_time() const { return engine->time_since_scene_load(); }

    // Runs frames until the one at scene time `seconds` has run (at least one frame).
    void run_until(double seconds) {
        do frame();
        while (scene_time() + 1e-6 < seconds);
    }

    Vec2 screen_of(const SceneObject& obj) const {
        const Vec3 s = engine->main_camera().world_to_screen(obj.position());
        return {s.x, s.y};
    }

    // The pointer, acted on in the next frame.
    void press(Vec2 at) { engine->pointer().press(at); }
    void move(Vec2 at) { engine->pointer().move(at); }
    void release() { engine->pointer().release(); }
    // Press, one frame, release, one frame.
    void tap(Vec2 at) { tap_at(at); }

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
        for (const auto& e : trace_events(*engine)) {
            const std::string event = e.value("event", "");
            if (event == "scene_loaded") out.clear();
            if (event != "sound_started") continue;
            out.push_back({e.value("t", 0.0) - zero, e.value("clip", "")});
        }
        return out;
    }

    // One fault text a line, empty when nothing failed.
    std::string fault_text() const {
        std::string out;
        for (const auto& text : faults(*engine)) out += text + "\n";
        return out;
    }

private:
    static GameRunOptions seeded(std::uint64_t seed) {
        GameRunOptions options;
        options.seed = seed;
        return options;
    }
};

}  // namespace pk::testing
