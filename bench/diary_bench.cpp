// The play diary's costs on the main thread, with a full diary (90 days of ten visits): the
// write of an open visit's time that comes every few seconds of play (one commit of the
// settings database, synced to the disk), opening the diary page, and a run's start, which
// reads the diary and folds what has grown old.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/game_setup.h"
#include "engine/engine_host.h"
#include "engine/play_diary_table.h"

namespace {

namespace fs = std::filesystem;

constexpr pk::LocalTime kToday{2024, 5, 16, 18, 0, 0};

// A folder with a settings database whose diary holds ninety days of ten visits each.
fs::path full_diary() {
    std::string pattern = (fs::temp_directory_path() / "pipkin-bench-diary-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    auto store = pk::open_sqlite_settings(pattern, {});
    pk::PlayDiary diary(pk::open_diary_table(*store, {}), {});
    for (int day = 89; day >= 0; --day) {
        for (int i = 0; i < 10; ++i) {
            pk::LocalTime t = pk::plus_seconds(kToday, -86400.0 * day);
            t.hour = 8 + i;
            diary.begin_visit(std::to_string(1 + (day + i) % 19), t);
            diary.add_round();
            diary.end_visit(120 + 30 * i);
        }
    }
    store->save();
    return pattern;
}

std::unique_ptr<pk::EngineHost> engine_on(const fs::path& folder) {
    pk::EngineConfig config;
    config.echo_log = false;
    config.clock_start = kToday;
    config.settings = pk::open_sqlite_settings(folder, {});
    auto engine = std::make_unique<pk::EngineHost>(std::move(config));
    engine->trace().keep_lines(false);
    pk::app::register_game_components(*engine);
    return engine;
}

void BM_DiaryWritesAnOpenVisitsTime(benchmark::State& state) {
    const fs::path folder = full_diary();
    auto store = pk::open_sqlite_settings(folder, {});
    pk::PlayDiary diary(pk::open_diary_table(*store, {}), {});
    diary.begin_visit("7", kToday);
    double seconds = 0;
    for (auto _ : state) diary.reached(seconds += 5);
    store.reset();
    fs::remove_all(folder);
}
BENCHMARK(BM_DiaryWritesAnOpenVisitsTime)->Unit(benchmark::kMillisecond);

void BM_DiaryPageOpens(benchmark::State& state) {
    const fs::path folder = full_diary();
    auto engine = engine_on(folder);
    for (auto _ : state) {
        engine->load_scene_now("PlayDiaryScene");
        engine->step(1.0 / 60.0);  // its components start: the page is built and filled
    }
    engine.reset();
    fs::remove_all(folder);
}
BENCHMARK(BM_DiaryPageOpens)->Unit(benchmark::kMillisecond);

void BM_RunStartsWithAFullDiary(benchmark::State& state) {
    const fs::path folder = full_diary();
    for (auto _ : state) benchmark::DoNotOptimize(engine_on(folder));
    fs::remove_all(folder);
}
BENCHMARK(BM_RunStartsWithAFullDiary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
