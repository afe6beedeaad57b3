// The physics' cost: one frame with 200 simulated shapes falling and colliding in a walled
// tray. The shapes are dropped again every three seconds so they never all come to rest.
// And the split of a polygon collider's outline into the convex pieces it simulates, up to
// the most corners an outline may have.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/collider.h"
#include "engine/engine_host.h"
#include "engine/physics.h"
#include "engine/polygon.h"

namespace {

void BM_FrameWith200FallingBodies(benchmark::State& state) {
    pk::EngineConfig config;
    config.echo_log = false;
    pk::EngineHost engine(std::move(config));
    engine.trace().keep_lines(false);
    auto& canvas = engine.world().create("Canvas", nullptr);
    auto wall = [&](pk::Vec3 at, pk::Vec2 size) {
        auto& o = engine.world().create("wall", &canvas);
        o.set_local_position(at);
        o.add<pk::BoxCollider>().size = size;
    };
    wall({0, -390, 0}, {1000, 20});
    wall({-490, 0, 0}, {20, 800});
    wall({490, 0, 0}, {20, 800});
    std::vector<pk::SceneObject*> shapes;
    std::vector<pk::Vec3> drop_points;
    for (int i = 0; i < 200; ++i) {
        auto& o = engine.world().create("shape", &canvas);
        const pk::Vec3 at{-450.0f + 45.0f * static_cast<float>(i % 20),
                          -100.0f + 45.0f * static_cast<float>(i / 20), 0};
        o.set_local_position(at);
        o.set_local_scale({40, 40, 0});
        o.add<pk::Body>().simulated = true;
        if (i % 2)
            o.add<pk::CircleCollider>().radius = 0.5f;
        else
            o.add<pk::BoxCollider>();
        shapes.push_back(&o);
        drop_points.push_back(at);
    }
    engine.world().run_creates(canvas);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 150 == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < shapes.size(); ++i) shapes[i]->set_position(drop_points[i]);
            state.ResumeTiming();
        }
        engine.step(1.0f / 50.0f);
    }
    state.counters["moving"] = engine.physics().moving_bodies();
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_FrameWith200FallingBodies);

// A star of `corners` corners: every point a piece, the middle split in pieces of 8.
void BM_SplitStarOutline(benchmark::State& state) {
    const int corners = static_cast<int>(state.range(0));
    std::vector<pk::Vec2> outline;
    for (int i = 0; i < corners; ++i) {
        const float r = i % 2 ? 1.7f : 1.8f, a = 6.2831853f * static_cast<float>(i) / corners;
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    for (auto _ : state) benchmark::DoNotOptimize(pk::convex_pieces(outline, 8));
    state.SetComplexityN(corners);
}
BENCHMARK(BM_SplitStarOutline)
    ->RangeMultiplier(2)
    ->Range(16, static_cast<int>(pk::kMaxOutlineCorners))
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
