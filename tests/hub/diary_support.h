// What the diary page tests share: a run of the whole game on the real scenes with a local
// clock that starts on a known Wednesday, the steps a child and a parent take (a game from the
// map, the gate, the parents' page and its diary button) and readers of what the page shows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "engine/text.h"
#include "games/shape_rounds.h"
#include "hub/nav_button_script.h"
#include "tests/temp_folder.h"

namespace pk::hub::testing {

namespace fs = std::filesystem;
using pk::testing::ShapeGame;

using pk::testing::TempFolder;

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

}  // namespace pk::hub::testing
