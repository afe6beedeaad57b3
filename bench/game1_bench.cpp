// Game 1 under a child hammering the screen: the cost of one frame once 200 taps in quick
// succession have made 200 shapes (all alive, growing or settled, bodies simulated), and of
// gathering what that frame shows.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_setup.h"
#include "engine/engine_host.h"
#include "engine/pointer.h"
#include "shell/general.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTaps = 200;
// Shapes live 7 s; 200 taps take 200 frames, so the scene is rebuilt before the first of
// them goes (after 3 s of measured frames). Every tenth tap is a round; the toy is won
// already, so the fourth round does not end the game (a first win would leave for the play
// room, and that is not Game 1's cost).
constexpr int kFramesPerBuild = 180;

std::unique_ptr<pk::EngineHost> hammered_game_1() {
    pk::shell::General::reset();
    pk::EngineConfig config;
    config.echo_log = false;
    auto engine = std::make_unique<pk::EngineHost>(std::move(config));
    engine->trace().keep_lines(false);
    pk::app::register_game_components(*engine);
    engine->settings().set_int(pk::shell::reward_toy_key(pk::shell::reward_number("Game_1_Scene")),
                               1);
    if (!engine->load_scene_now("Game_1_Scene")) return nullptr;
    engine->step(kFrame);
    // One tap a frame, spread over the play area as a child's palm would.
    for (int i = 0; i < kTaps; ++i) {
        const float x = 260.0f + static_cast<float>((i * 97) % 760);
        const float y = 200.0f + static_cast<float>((i * 53) % 300);
        engine->pointer().press({x, y});
        engine->pointer().release();
        engine->step(kFrame);
    }
    if (engine->active_scene() != "Game_1_Scene") return nullptr;
    return engine;
}

void BM_Game1FrameAfter200Taps(benchmark::State& state) {
    auto engine = hammered_game_1();
    if (!engine) {
        state.SkipWithError("Game_1_Scene did not load, or it ended under the taps");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (++frames > kFramesPerBuild) {
            state.PauseTiming();
            engine = hammered_game_1();
            if (!engine) {
                state.SkipWithError("Game_1_Scene ended under the taps");
                return;
            }
            frames = 1;
            state.ResumeTiming();
        }
        engine->step(kFrame);
    }
    state.counters["objects"] = static_cast<double>(engine->world().object_count());
}
BENCHMARK(BM_Game1FrameAfter200Taps)->Unit(benchmark::kMicrosecond);

void BM_Game1DrawListAfter200Taps(benchmark::State& state) {
    auto engine = hammered_game_1();
    if (!engine) {
        state.SkipWithError("Game_1_Scene did not load");
        return;
    }
    std::size_t items = 0;
    for (auto _ : state) items = engine->draw_list().items.size();
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_Game1DrawListAfter200Taps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
