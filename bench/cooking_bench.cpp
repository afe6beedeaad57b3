// The soup at its busiest: five groups in the pot (the soup, carrots, potatoes, peas, all
// clipped by the pot's mask) while the second jug of broth pours its stream (about a hundred
// drops) from inside its own mask. The cost of one frame, and of gathering what it shows.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_setup.h"
#include "engine/camera.h"
#include "engine/engine_host.h"
#include "engine/pointer.h"
#include "games/food/cooking_template/cooking_template_main_script.h"
#include "shell/general.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The stream lasts 3 s and the jug 4 s: the scene is rebuilt before the stream thins.
constexpr int kFramesPerBuild = 150;

pk::Vec2 screen_of(pk::EngineHost& engine, const char* name) {
    const pk::Vec3 s = engine.main_camera().world_to_screen(engine.find(name)->position());
    return {s.x, s.y};
}

void run(pk::EngineHost& engine, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) engine.step(kFrame);
}

// A finger takes each piece of the current group to the pot, until the second broth pours.
std::unique_ptr<pk::EngineHost> soup_pouring_its_second_broth() {
    pk::shell::General::reset();
    pk::EngineConfig config;
    config.echo_log = false;
    auto engine = std::make_unique<pk::EngineHost>(std::move(config));
    engine->trace().keep_lines(false);
    pk::app::register_game_components(*engine);
    if (!engine->load_scene_now("Game_8_Scene")) return nullptr;
    run(*engine, 1.5f);
    auto& meal =
        engine->find("_GameMainController")->get<pk::games::Cooking_Template_Main_Script>();
    while (meal.Current_Ingredient_Group <= 6) {
        const int group = meal.Current_Ingredient_Group;
        const int quantity = meal.current_ingredient().IngredientQuantity;
        for (int n = 1; n <= quantity; ++n) {
            const std::string piece =
                "meal_ingredient_temp_" + std::to_string(group) + "_" + std::to_string(n);
            engine->pointer().press(screen_of(*engine, piece.c_str()));
            engine->step(kFrame);
            engine->pointer().move(screen_of(*engine, "Meal"));
            run(*engine, 0.1f);
            engine->pointer().release();
            engine->step(kFrame);
        }
        if (group < 6) run(*engine, 5.2f);
    }
    run(*engine, 0.8f);
    return engine;
}

void BM_SoupFramePouringOverAFullPot(benchmark::State& state) {
    auto engine = soup_pouring_its_second_broth();
    if (!engine) {
        state.SkipWithError("Game_8_Scene did not load");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (++frames > kFramesPerBuild) {
            state.PauseTiming();
            engine = soup_pouring_its_second_broth();
            frames = 1;
            state.ResumeTiming();
        }
        engine->step(kFrame);
    }
    state.counters["objects"] = static_cast<double>(engine->world().object_count());
}
BENCHMARK(BM_SoupFramePouringOverAFullPot)->Unit(benchmark::kMicrosecond);

void BM_SoupDrawListPouringOverAFullPot(benchmark::State& state) {
    auto engine = soup_pouring_its_second_broth();
    if (!engine) {
        state.SkipWithError("Game_8_Scene did not load");
        return;
    }
    std::size_t items = 0, masked = 0;
    for (auto _ : state) {
        const pk::DrawList& list = engine->draw_list();
        items = list.items.size();
        masked = list.masks.size();
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["mask_groups"] = static_cast<double>(masked);
}
BENCHMARK(BM_SoupDrawListPouringOverAFullPot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
