// The engine core's costs: one frame with 500 running tweens on 500 objects, and loading a
// scene file of 300 objects.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine_host.h"
#include "engine/sprite.h"

namespace {

// Builds one canvas with 500 child sprites, each carrying its own tween, then times single engine
// steps of 1/60 s; all the building stays outside the timed loop.
void BM_FrameWith500Tweens(benchmark::State& state) {
    pk::EngineConfig config;
    config.echo_log = false;
    pk::EngineHost engine(std::move(config));
    engine.trace().keep_lines(false);
    auto& canvas = engine.world().create("Canvas", nullptr);
    for (int i = 0; i < 500; ++i) {
        auto& o = engine.world().create("piece", &canvas);
        o.add<pk::Sprite>().picture = "shapes/shape_star";
        // Endless tweens so every frame advances all 500.
        engine.tweens().start(o,
                              pk::move_by({{}, 0.1f, {}}).over(2).looping(pk::TweenLoop::PingPong));
    }
    engine.world().run_creates(canvas);
    for (auto _ : state) engine.step(1.0f / 60.0f);
    // Counting 500 items per iteration turns the rate into tweens advanced per second: a frame of
    // 1 ms reads as 500,000 items/s.
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_FrameWith500Tweens);

// Writes one scene file to a temporary folder, then loads a freshly named copy of it in each
// iteration, so only the load is timed.
void BM_LoadSceneOf300Objects(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "pipkin-bench-assets";
    std::filesystem::create_directories(root / "scenes");
    std::string json =
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)";
    // The comma goes before each object but the first, which keeps the array valid JSON.
    for (int i = 0; i < 300; ++i) {
        if (i) json += ",";
        json += R"({"name": "obj_)" + std::to_string(i) +
                R"(", "position": [1, 2, 0], "scale": [30, 30, 1],
          "components": [{"type": "LayoutRect", "anchored_position": [10, 20]},
                         {"type": "Sprite", "picture": "shapes/shape_star", "colour": [1, 1, 1, 0.5], "order": 3},
                         {"type": "CircleCollider", "radius": 2}]})";
    }
    json += "]}]}";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the loop copies it.
    std::ofstream(root / "scenes" / "Big.json") << json;
    pk::EngineConfig config;
    config.asset_roots = {root};
    config.echo_log = false;
    pk::EngineHost engine(std::move(config));
    engine.trace().keep_lines(false);
    // Each iteration reads, checks and builds the file anew (the cache is bypassed by name).
    int n = 0;
    for (auto _ : state) {
        const std::string name = "Big" + std::to_string(n++);
        state.PauseTiming();
        // Without overwriting, a copy left by an interrupted run would make this throw.
        std::filesystem::copy_file(root / "scenes" / "Big.json", root / "scenes" / (name + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        engine.load_scene_now(name);
        benchmark::DoNotOptimize(engine.world().object_count());
    }
    std::filesystem::remove_all(root);
}
// The fixed count also bounds the copies on disk: Big0 to Big49, removed after the loop.
BENCHMARK(BM_LoadSceneOf300Objects)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
