// The visits the play diary keeps, on the game-less test scene of reward number 7: a visit
// runs from its game's load to the next scene of something else, the reloads between its
// rounds included; it counts every round finished and marks the toy on the visit that first
// won it; an open visit reaches the disk every few seconds and is closed when the run ends;
// nothing is kept while a parent has switched the diary off.
#include "progress/visit_diary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/play_diary_table.h"
#include "progress/round_end.h"
#include "shell/parents_choices.h"
#include "tests/progress/progress_support.h"

namespace pk::progress {
namespace {

namespace fs = std::filesystem;
using namespace pk::progress::testing;

constexpr LocalTime kMorning{2024, 5, 13, 9, 0, 0};

pk::testing::GameRunOptions on_the_clock(std::unique_ptr<SettingsStore> store = nullptr) {
    auto options = run_options(true, std::move(store));
    options.clock_start = kMorning;
    return options;
}

// Game time of each load of `scene`, in order.
std::vector<double> loads_of(EngineHost& engine, const std::string& scene) {
    std::vector<double> out;
    for (const auto& e : events(engine, "scene_loaded"))
        if (e.fields.value("scene", "") == scene) out.push_back(e.t);
    return out;
}

const std::vector<DiaryVisit>& visits(pk::testing::GameRun& run) {
    return run.engine->diary().visits();
}

TEST(DiaryGameOf, IsTheRewardNumberOfAGameSceneOnly) {
    const std::pair<const char*, const char*> rows[] = {
        {"Game_7_Scene", "7"},  {"Game_19_Scene", "19"}, {"MainScene", ""},
        {"PlayRoom_Scene", ""}, {"ForParentsScene", ""}, {"PlayDiaryScene", ""},
        {"Game__Scene", ""},    {"Game_7", ""},          {"Game_x_Scene", ""}};
    for (const auto& [scene, game] : rows) EXPECT_EQ(diary_game_of(scene), game) << scene;
}

TEST(VisitDiary, AVisitRunsFromItsGamesLoadToTheNextSceneWithTheReloadsBetweenRounds) {
    pk::testing::GameRun run(on_the_clock());
    ASSERT_TRUE(run.engine->load_scene_now(kGameScene));
    run.wait(3);
    count_round_with_reward_panel(*run.engine, kGameScene);
    run.wait(1.5);
    run.tap("RewardStarNav_ok");  // the panel's star replays the game
    run.wait(4);
    ASSERT_EQ(loads_of(*run.engine, kGameScene).size(), 2u);
    count_round(*run.engine);
    run.wait(2);
    run.engine->load_scene("MainScene");
    run.frames(2);

    ASSERT_EQ(visits(run).size(), 1u);
    const DiaryVisit& v = visits(run)[0];
    EXPECT_EQ(v.game, "7");
    EXPECT_EQ(v.started, kMorning);
    EXPECT_EQ(v.rounds, 2);
    EXPECT_FALSE(v.toy_won);
    const double lasted =
        loads_of(*run.engine, "MainScene").at(0) - loads_of(*run.engine, kGameScene).at(0);
    EXPECT_NEAR(v.seconds, lasted, 0.05) << "a scene's time runs from its first frame";
    EXPECT_FALSE(run.engine->diary().visit_open());
}

TEST(VisitDiary, TheToyIsMarkedOnTheVisitThatFirstWonItAndEveryRoundCounts) {
    pk::testing::GameRun run(on_the_clock());
    shell::General::Played = 3;
    ASSERT_TRUE(run.engine->load_scene_now(kGameScene));
    run.frame();
    count_round(*run.engine);
    run.wait(5.2);  // the counter opens the play room
    ASSERT_EQ(run.engine->active_scene(), "PlayRoom_Scene");

    // The toy won before: the round of the reward-panel form still counts in the diary.
    shell::General::Played = 0;
    ASSERT_TRUE(run.engine->load_scene_now(kGameScene));
    run.frame();
    count_round_with_reward_panel(*run.engine, "MainScene");
    run.wait(1);
    run.engine->load_scene("MainScene");
    run.frames(2);

    ASSERT_EQ(visits(run).size(), 2u);
    EXPECT_TRUE(visits(run)[0].toy_won);
    EXPECT_EQ(visits(run)[0].rounds, 1);
    EXPECT_FALSE(visits(run)[1].toy_won);
    EXPECT_EQ(visits(run)[1].rounds, 1);
    EXPECT_EQ(run.engine->settings().get_int(kGameKey, 0), 1);
}

TEST(VisitDiary, AVisitToAnotherGameEndsTheOneBeforeAndBeginsOnTheLocalClock) {
    pk::testing::GameRun run(on_the_clock());
    ASSERT_TRUE(run.engine->load_scene_now(kGameScene));
    run.wait(90.5);
    ASSERT_TRUE(run.engine->load_scene_now("Game_1_Scene"));
    run.wait(1);
    ASSERT_EQ(visits(run).size(), 2u);
    EXPECT_EQ(visits(run)[0].game, "7");
    EXPECT_EQ(visits(run)[1].game, "1");
    EXPECT_EQ(visits(run)[1].started, plus_seconds(kMorning, 90));
    EXPECT_TRUE(run.engine->diary().visit_open());
}

TEST(VisitDiary, AnOpenVisitReachesTheDiskEveryFewSecondsAndTheEndOfTheRunClosesIt) {
    char pattern[] = "/tmp/pk-visits-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    {
        pk::testing::GameRun run(on_the_clock(open_sqlite_settings(folder, {})));
        ASSERT_TRUE(run.engine->load_scene_now(kGameScene));
        run.wait(12);
        ASSERT_EQ(visits(run).size(), 1u);
        EXPECT_NEAR(visits(run)[0].seconds, 2 * VisitRecorder::kWriteEvery, 0.05)
            << "the time an open visit has reached, as a crash would leave it";
        run.wait(1.5);
    }
    auto store = open_sqlite_settings(folder, {});
    PlayDiary diary(open_diary_table(*store, {}), {});
    ASSERT_EQ(diary.visits().size(), 1u);
    EXPECT_NEAR(diary.visits()[0].seconds, 13.5, 0.05);
    store.reset();
    fs::remove_all(folder);
}

TEST(VisitDiary, NothingIsKeptWhileTheDiaryIsSwitchedOff) {
    pk::testing::GameRun run(on_the_clock());
    shell::set_choice(*run.engine, shell::kDiaryOn, false);
    ASSERT_TRUE(run.engine->load_scene_now(kGameScene));
    run.wait(6);
    count_round(*run.engine);
    run.engine->load_scene("MainScene");
    run.frames(2);
    EXPECT_TRUE(visits(run).empty());

    shell::set_choice(*run.engine, shell::kDiaryOn, true);
    ASSERT_TRUE(run.engine->load_scene_now(kGameScene));
    run.wait(1);
    EXPECT_EQ(visits(run).size(), 1u);
}

}  // namespace
}  // namespace pk::progress
