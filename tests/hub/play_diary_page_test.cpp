// The play diary on the real scenes, played as a child plays and read as a parent reads it:
// three games from the map with known times and wins, then the parents' gate, the parents'
// page and its diary button; deleting the diary (the toys stay); keeping switched off; a
// game killed in the middle of a visit; the weeks before; the page mirrored for Hebrew and
// laid out for the window's shape; the switches for music and sound effects.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "engine/layout_rect.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "games/shape_rounds.h"
#include "hub/diary_week.h"
#include "hub/nav_button_script.h"
#include "shell/game_state.h"
#include "shell/parents_choices.h"

namespace pk::hub {
namespace {

namespace fs = std::filesystem;
using pk::testing::ShapeGame;

struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "pk-diary-page-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        path = pattern;
    }
    ~TempFolder() { fs::remove_all(path); }
};

// Wednesday 15 May 2024, in the afternoon.
constexpr LocalTime kWednesday{2024, 5, 15, 16, 0, 0};
constexpr int kWednesdayRow = 3;  // Monday is row 1

struct DiaryRun : ShapeGame {
    using GameRun::tap;  // by name, beside the game fixture's tap at a point
    using ShapeGame::tap;
    explicit DiaryRun(std::unique_ptr<SettingsStore> store = nullptr, std::string language = "en",
                      LocalTime clock = kWednesday) {
        pk::testing::GameRunOptions options;
        options.clock_start = clock;
        options.settings = std::move(store);
        options.language = std::move(language);
        restart(std::move(options));
    }

    void wait_for(const std::string& scene, double limit = 10) {
        const double end = engine->time() + limit;
        while (engine->active_scene() != scene && engine->time() < end) frame();
        ASSERT_EQ(engine->active_scene(), scene) << fault_text();
        frame();
    }
    void at_map() {
        ASSERT_TRUE(engine->load_scene_now("MainScene"));
        wait(3);  // the buttons have popped in
    }
    // The map's button of game `n`; the game is on screen when this returns.
    void launch(int n) {
        tap("Game_" + std::to_string(n));
        wait_for("Game_" + std::to_string(n) + "_Scene");
    }
    void back_to_map() {
        tap("nav_back");
        wait_for("MainScene");
        wait(3);
    }
    // Game 1 counts a round every ten taps; forty win its toy.
    void tap_game_1(int taps) {
        for (int i = 0; i < taps; ++i) {
            tap_at({640, 420});
            wait(0.2);
        }
    }
    // From the map through the gate to the parents' page and its diary button.
    void open_diary() {
        tap("nav_forparents");
        wait(0.6);
        tap(kGateCorrectAnswer);
        wait_for("ForParentsScene");
        tap("btnDiary");
        wait_for("PlayDiaryScene");
    }

    SceneObject& page(const std::string& path) const { return *object("diary_page").child(path); }
    std::string text(const std::string& path) const { return page(path).get<Text>().text; }
    std::string picture(const std::string& path) const { return page(path).get<Sprite>().picture; }
    SceneObject& day(int row) const {
        return *object("diary_page").child("week_panel/day_" + std::to_string(row));
    }
    std::string day_text(int row, const std::string& part) const {
        return day(row).child(part)->get<Text>().text;
    }
    // The map pictures a day row shows, in order.
    std::vector<std::string> day_games(int row) const {
        std::vector<std::string> out;
        for (int i = 1; i <= 3; ++i) {
            SceneObject& g = *day(row).child("game_" + std::to_string(i));
            if (g.active_self()) out.push_back(g.get<Sprite>().picture);
        }
        return out;
    }
    // Seconds each visit of `scene` lasted by the trace: from its first load to the next
    // load of another scene.
    double stay_in(const std::string& scene) const {
        double begun = -1, total = 0;
        for (const auto& e : pk::testing::trace_events(*engine, "scene_loaded")) {
            const std::string s = e["scene"];
            const double t = e["t"];
            if (s == scene && begun < 0) begun = t;
            if (s != scene && begun >= 0) {
                total += t - begun;
                begun = -1;
            }
        }
        return total;
    }
};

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
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(pk::testing::shapes::play_round(run, 7)) << run.fault_text();
        run.wait(1.5);
        run.tap("RewardStarNav_ok");
        run.wait(1);
    }
    run.back_to_map();

    run.launch(3);
    run.wait(40);
    ASSERT_TRUE(pk::testing::shapes::play_round(run, 3)) << run.fault_text();
    run.wait(1.5);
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

// --- A parent's choices ---------------------------------------------------------------------

TEST(PlayDiaryPage, DeletingTheDiaryAsksFirstAndKeepsTheWonToys) {
    DiaryRun run;
    run.at_map();
    run.launch(1);
    run.tap_game_1(40);
    run.wait_for("PlayRoom_Scene");
    run.back_to_map();
    run.open_diary();
    ASSERT_EQ(run.day_text(kWednesdayRow, "rounds"), "4");

    run.tap("choice_delete");
    ASSERT_TRUE(run.exists("diary_confirm"));
    run.tap("delete_no");
    EXPECT_FALSE(run.exists("diary_confirm"));
    EXPECT_EQ(run.engine->diary().visits().size(), 1u);

    run.tap("choice_delete");
    EXPECT_EQ(run.object("diary_confirm").child("question")->get<Text>().text,
              "Delete the diary? Won toys stay.");
    run.tap("delete_yes");
    EXPECT_FALSE(run.exists("diary_confirm"));
    EXPECT_TRUE(run.engine->diary().visits().empty());
    EXPECT_TRUE(run.page("week_panel/nothing").active_self());
    EXPECT_EQ(run.day_text(kWednesdayRow, "minutes"), "");
    EXPECT_FALSE(run.page("toys_panel/toy_1").active_self());
    EXPECT_TRUE(shell::choice_on(*run.engine, shell::kDiaryOn)) << "deleting is not stopping";

    // The toy stays won, and the play room shows it.
    EXPECT_EQ(run.engine->settings().get_int("RewardToyList_1", 0), 1);
    ASSERT_TRUE(run.engine->load_scene_now("PlayRoom_Scene"));
    run.wait(2.5);
    EXPECT_EQ(run.object("reward_1").get<Sprite>().colour, (Colour{1, 1, 1, 1}));
}

TEST(PlayDiaryPage, KeepingSwitchedOffDeletesTheDiaryAndStopsNewRows) {
    DiaryRun run;
    run.at_map();
    run.launch(3);
    run.wait(20);
    run.back_to_map();
    run.open_diary();
    ASSERT_EQ(run.engine->diary().visits().size(), 1u);
    EXPECT_EQ(run.picture("choice_keep/switch"), "diary/switch_on");

    run.tap("choice_keep");  // switching off deletes: the same question first
    run.tap("delete_yes");
    EXPECT_EQ(run.picture("choice_keep/switch"), "diary/switch_off");
    EXPECT_FALSE(shell::choice_on(*run.engine, shell::kDiaryOn));
    EXPECT_TRUE(run.engine->diary().visits().empty());

    run.tap("diary_back");
    run.wait_for("ForParentsScene");
    run.at_map();
    run.launch(3);
    run.wait(20);
    run.back_to_map();
    EXPECT_TRUE(run.engine->diary().visits().empty()) << "a visit kept while switched off";

    // Switched on again, without a question: the next visit is kept.
    run.open_diary();
    run.tap("choice_keep");
    EXPECT_FALSE(run.exists("diary_confirm"));
    EXPECT_EQ(run.picture("choice_keep/switch"), "diary/switch_on");
    run.tap("diary_back");
    run.wait_for("ForParentsScene");
    run.at_map();
    run.launch(3);
    run.wait(5);
    run.back_to_map();
    EXPECT_EQ(run.engine->diary().visits().size(), 1u);
}

TEST(PlayDiaryPage, MusicAndSoundsSwitchApartAndStaySwitchedAtTheNextStart) {
    TempFolder folder;
    DiaryRun run(open_sqlite_settings(folder.path, {}));
    ASSERT_TRUE(run.engine->load_scene_now("PlayDiaryScene"));
    run.frame();
    run.tap("choice_music");
    EXPECT_EQ(run.picture("choice_music/switch"), "diary/switch_off");
    EXPECT_FALSE(run.engine->heard(SoundKind::Music));
    EXPECT_TRUE(run.engine->heard(SoundKind::Effect));

    // The map's music button still pauses and plays the map music as before, unheard.
    run.at_map();
    auto& map_music = run.object("Animal_Magic_Purple_Planet_Music").get<SoundPlayer>();
    EXPECT_TRUE(map_music.is_playing());
    run.tap("nav_music");
    EXPECT_FALSE(map_music.is_playing());
    EXPECT_FALSE(shell::General::isMusicPlaying);
    run.tap("nav_music");
    EXPECT_TRUE(map_music.is_playing());
    EXPECT_TRUE(shell::General::isMusicPlaying);
    const auto started = pk::testing::trace_events(*run.engine, "sound_started");
    int music = 0, muted_music = 0, clicks = 0;
    for (const auto& e : started) {
        if (e.value("clip", "") == "music/map_music") {
            ++music;
            if (e.value("muted", false)) ++muted_music;
        }
        if (e.value("clip", "") == "sounds/fx_click_1" && !e.value("muted", false)) ++clicks;
    }
    EXPECT_EQ(music, 2);
    EXPECT_EQ(muted_music, 2);
    EXPECT_GE(clicks, 3) << "the clicks are sound effects, still heard";

    // Sounds off as well; at the next start of the game both are still off.
    ASSERT_TRUE(run.engine->load_scene_now("PlayDiaryScene"));
    run.frame();
    run.tap("choice_sounds");
    EXPECT_FALSE(run.engine->heard(SoundKind::Effect));
    pk::testing::GameRunOptions again;
    again.settings = open_sqlite_settings(folder.path, {});
    run.restart(std::move(again));
    EXPECT_TRUE(run.engine->heard(SoundKind::Music)) << "before the start-up step";
    app::before_first_scene(*run.engine);
    EXPECT_FALSE(run.engine->heard(SoundKind::Music));
    EXPECT_FALSE(run.engine->heard(SoundKind::Effect));
    ASSERT_TRUE(run.engine->load_scene_now("PlayDiaryScene"));
    run.frame();
    EXPECT_EQ(run.picture("choice_music/switch"), "diary/switch_off");
    EXPECT_EQ(run.picture("choice_sounds/switch"), "diary/switch_off");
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
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipe_fds[0]);
        play_until_killed(folder.path, pipe_fds[1]);
    }
    close(pipe_fds[1]);
    char said[5] = {};
    const ssize_t got = read(pipe_fds[0], said, 4);
    close(pipe_fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 4) << "the child ended early with status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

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
