// The play diary on the real scenes, played as a child plays and read as a parent reads it:
// three games from the map with known times and wins, then the parents' gate, the parents'
// page and its diary button; the weeks before; a game killed in the middle of a visit; the
// page mirrored for Hebrew and laid out for the window's shape.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/layout_rect.h"
#include "hub/diary_week.h"
#include "tests/hub/diary_support.h"
#include "tests/kill_when_done.h"

namespace pk::hub {
namespace {

using namespace pk::hub::testing;

// --- What the page shows --------------------------------------------------------------------

TEST(PlayDiaryPage, ThreeGamesFromTheMapShowWithTheirMinutesRoundsAndToy) {
    DiaryRun run;
    run.at_map();
    run.launch(1);
    run.wait(100);
    run.tap_game_1(40);  // four rounds: the teddy bear is won
    run.wait_for("PlayRoom_Scene");
    run.back_to_map();

    run.launch(7);
    run.wait(150);
    // The reward panel comes 1.5 s after the last fruit is in its box.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(pk::testing::shapes::play_round(run, 7)) << run.fault_text();
        run.wait(2.5);
        run.tap("RewardStarNav_ok");
        run.wait(1);
    }
    run.back_to_map();

    run.launch(3);
    run.wait(40);
    ASSERT_TRUE(pk::testing::shapes::play_round(run, 3)) << run.fault_text();
    run.wait(2.5);
    run.back_to_map();

    run.open_diary();
    const double game_1 = run.stay_in("Game_1_Scene"), game_7 = run.stay_in("Game_7_Scene"),
                 game_3 = run.stay_in("Game_3_Scene");
    ASSERT_GT(game_7, game_1);
    ASSERT_GT(game_1, game_3);

    // Wednesday: every minute of the three visits, the seven rounds, the three games.
    EXPECT_EQ(run.day_text(kWednesdayRow, "minutes"),
              std::to_string(minutes_of(game_1 + game_7 + game_3)));
    EXPECT_EQ(run.day_text(kWednesdayRow, "unit"), "min");
    EXPECT_EQ(run.day_text(kWednesdayRow, "rounds"), "7");
    EXPECT_EQ(run.day_text(kWednesdayRow, "weekday"), "Wed");
    EXPECT_EQ(run.day_text(kWednesdayRow, "date"), "15/5");
    EXPECT_EQ(run.day_games(kWednesdayRow),
              (std::vector<std::string>{"map/game_7", "map/game_1", "map/game_3"}));
    for (int row : {1, 2, 4, 5, 6, 7}) {
        EXPECT_EQ(run.day_text(row, "minutes"), "") << row;
        EXPECT_TRUE(run.day_games(row).empty()) << row;
    }
    EXPECT_EQ(run.text("week_panel/week_caption"), "13/5 – 19/5");
    EXPECT_FALSE(run.page("week_panel/nothing").active_self());

    // The three games played most, the longest first.
    const std::pair<const char*, double> most[] = {
        {"map/game_7", game_7}, {"map/game_1", game_1}, {"map/game_3", game_3}};
    for (int i = 0; i < 3; ++i) {
        const std::string row = "most_panel/top_" + std::to_string(i + 1);
        EXPECT_EQ(run.picture(row + "/icon"), most[i].first);
        EXPECT_EQ(run.text(row + "/minutes"), std::to_string(minutes_of(most[i].second)));
    }

    // The teddy bear, won on Wednesday, and no other toy.
    EXPECT_TRUE(run.page("toys_panel/toy_1").active_self());
    EXPECT_EQ(run.picture("toys_panel/toy_1/picture"), "rewards/reward_1");
    EXPECT_EQ(run.text("toys_panel/toy_1/weekday"), "Wed");
    EXPECT_EQ(run.text("toys_panel/toy_1/date"), "15/5");
    EXPECT_FALSE(run.page("toys_panel/toy_2").active_self());
    EXPECT_FALSE(run.page("toys_panel/no_toys").active_self());
    EXPECT_EQ(run.fault_text(), "");
}

TEST(PlayDiaryPage, TheBackButtonLeadsToTheParentsPage) {
    DiaryRun run;
    ASSERT_TRUE(run.engine->load_scene_now("PlayDiaryScene"));
    run.frame();
    run.tap("diary_back");
    run.wait_for("ForParentsScene");
}

// Visits on two weeks: the page opens on this one, pages back to the earlier and no further.
TEST(PlayDiaryPage, TheWeeksBeforeArePagedBackToTheEarliestKept) {
    DiaryRun run;
    run.engine->diary().begin_visit("5", {2024, 4, 30, 10, 0, 0});  // a Tuesday, two weeks back
    run.engine->diary().end_visit(600);
    run.engine->diary().begin_visit("12", {2024, 5, 13, 10, 0, 0});
    run.engine->diary().end_visit(60);
    ASSERT_TRUE(run.engine->load_scene_now("PlayDiaryScene"));
    run.frame();
    EXPECT_EQ(run.text("week_panel/week_caption"), "13/5 – 19/5");
    EXPECT_TRUE(run.page("week_panel/week_previous").active_self());
    EXPECT_FALSE(run.page("week_panel/week_next").active_self());

    run.tap("week_previous");
    EXPECT_EQ(run.text("week_panel/week_caption"), "6/5 – 12/5");
    EXPECT_TRUE(run.page("week_panel/nothing").active_self()) << "a week without play says so";
    EXPECT_FALSE(run.page("most_panel/top_1").active_self());
    EXPECT_TRUE(run.page("toys_panel/no_toys").active_self());
    run.tap("week_previous");
    EXPECT_EQ(run.text("week_panel/week_caption"), "29/4 – 5/5");
    EXPECT_EQ(run.day_text(2, "minutes"), "10");
    EXPECT_EQ(run.day_games(2), (std::vector<std::string>{"map/game_5"}));
    EXPECT_FALSE(run.page("week_panel/week_previous").active_self());
    run.tap("week_next");
    run.tap("week_next");
    EXPECT_EQ(run.text("week_panel/week_caption"), "13/5 – 19/5");
    EXPECT_FALSE(run.page("week_panel/week_next").active_self());
}

// --- Nothing lost --------------------------------------------------------------------------

// In the child: Game 1 from the map for a while, back to the map, then Game 3 until the
// test kills the process in the middle of that visit.
[[noreturn]] void play_until_killed(const fs::path& folder, int said) try {
    DiaryRun run(open_sqlite_settings(folder, {}));
    run.at_map();
    run.launch(1);
    run.wait(70);
    run.back_to_map();
    run.launch(3);
    run.wait(2 * 5 + 2);  // past two of the open visit's writes
    if (write(said, "done", 4) != 4) _exit(4);
    for (;;) pause();
} catch (...) {
    _exit(5);
}

TEST(PlayDiaryPage, AKillInTheMiddleOfAVisitKeepsTheVisitsBeforeAndTheTimeItReached) {
    TempFolder folder;
    ASSERT_TRUE(
        pk::testing::kill_when_done([&](int said) { play_until_killed(folder.path, said); }));

    DiaryRun run(open_sqlite_settings(folder.path, {}));
    const auto& visits = run.engine->diary().visits();
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[0].game, "1");
    EXPECT_NEAR(visits[0].seconds, 70, 1);
    EXPECT_EQ(visits[1].game, "3");
    EXPECT_NEAR(visits[1].seconds, 10, 0.1) << "the time the interrupted visit had reached";
    ASSERT_TRUE(run.engine->load_scene_now("PlayDiaryScene"));
    run.frame();
    EXPECT_EQ(run.day_text(kWednesdayRow, "minutes"), "1");
    EXPECT_EQ(run.day_games(kWednesdayRow), (std::vector<std::string>{"map/game_1", "map/game_3"}));
}

// --- Languages and window shapes ------------------------------------------------------------

TEST(PlayDiaryPage, InHebrewThePageReadsFromTheRight) {
    DiaryRun run(nullptr, "he");
    run.engine->diary().begin_visit("7", {2024, 5, 13, 10, 0, 0});
    run.engine->diary().add_round();
    run.engine->diary().add_toy_won();
    run.engine->diary().end_visit(300);
    ASSERT_TRUE(run.engine->load_scene_now("PlayDiaryScene"));
    run.frame();
    const float week_x = run.page("week_panel").position().x;
    EXPECT_GT(week_x, run.page("most_panel").position().x) << "the week stands on the right";
    SceneObject& monday = run.day(1);
    EXPECT_GT(monday.child("weekday")->position().x, monday.child("bar_start")->position().x);
    EXPECT_GT(monday.child("bar_start")->position().x, monday.child("bar_end")->position().x)
        << "the bar grows to the left";
    EXPECT_EQ(monday.child("weekday")->get<Text>().text, "ב׳");
    EXPECT_EQ(monday.child("weekday")->get<Text>().align, "right");
    EXPECT_EQ(run.day_text(1, "unit"), "דק׳");
    EXPECT_EQ(run.text("week_panel/week_caption"), "19.5 – 13.5") << "the first day on the right";
    EXPECT_EQ(run.object("diary_title").get<Text>().text, "יומן משחק");
    EXPECT_TRUE(run.object("diary_title").get<Text>().rtl);
    EXPECT_GT(run.page("choice_music").position().x, run.page("choice_delete").position().x);
    EXPECT_EQ(run.picture("week_panel/week_previous"), "buttons/next")
        << "the earlier week lies to the right";
}

// The arrangement that shows the page larger wins: side by side on a wide window, stacked on
// a tall one, again when the window turns while the page is shown.
TEST(PlayDiaryPage, ThePageStandsSideBySideOnAWideWindowAndStackedOnATallOne) {
    struct Shape {
        int width, height;
        bool stacked;
    };
    const Shape shapes[] = {{608, 1080, true},
                            {1024, 768, false},
                            {1280, 800, false},
                            {1920, 820, false},
                            {700, 900, true}};
    DiaryRun run;
    ASSERT_TRUE(run.engine->load_scene_now("PlayDiaryScene"));
    run.frame();
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        run.engine->set_screen_size(shape.width, shape.height);
        run.frame();
        const Vec3 week = run.page("week_panel").position(),
                   most = run.page("most_panel").position();
        EXPECT_EQ(most.y < week.y - 200, shape.stacked);
        EXPECT_EQ(most.x > week.x + 200, !shape.stacked);
        // Everything stays on the screen, between the title band and the bottom edge.
        const Vec2 canvas = run.object("Canvas").get<Canvas>().size();
        const float scale = run.object("diary_page").local_scale().x;
        const Vec3 centre = run.object("diary_page").position();
        const Vec2 size = shape.stacked ? Vec2{640, 1018} : Vec2{990, 650};
        EXPECT_LE(size.x * scale, canvas.x);
        EXPECT_LE(centre.y + size.y * scale / 2, canvas.y / 2 - 100);
        EXPECT_GE(centre.y - size.y * scale / 2, -canvas.y / 2);
    }
}

}  // namespace
}  // namespace pk::hub
