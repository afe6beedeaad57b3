// The driver's `press NAME` and `tap NAME` press as a finger would: at the object's point on
// the screen, on whatever is on top there. What is off the screen cannot be pressed, and the
// log says why.
#include <gtest/gtest.h>

#include <string>

#include "tests/game_run.h"

namespace {

using pk::testing::GameRun;

struct Map : GameRun {
    Map() {
        engine->load_scene_now("MainScene");
        wait(3.0);  // the buttons have popped in
    }
    void run(const std::string& line) { driver->run(*pk::app::parse_script_line(line, 7)); }
    bool logged(const std::string& part) const {
        for (const auto& e : pk::testing::trace_events(*engine, "log"))
            if (e["text"].get<std::string>().find(part) != std::string::npos) return true;
        return false;
    }
};

TEST(DriverPress, TheClosedGatesRightAnswerIsOffScreenAndOpensNothing) {
    Map map;
    map.run("tap nav_parental_answer_1");
    map.wait(1.0);
    EXPECT_EQ(map.engine->active_scene(), "MainScene");
    EXPECT_EQ(pk::testing::scenes_loaded(*map.engine).size(), 1u);
    EXPECT_TRUE(map.logged("script line 7: \"nav_parental_answer_1\" is off screen"))
        << "no clear log line";
}

TEST(DriverPress, ACoveredButtonGivesThePressToWhatIsOnTop) {
    Map map;
    map.run("tap nav_forparents");
    map.wait(0.5);  // the gate is open: its dimming square lies over the map
    map.run("tap Game_2");
    map.wait(2.0);
    EXPECT_EQ(map.engine->active_scene(), "MainScene");
    EXPECT_TRUE(map.logged("\"Game_2\" is covered by \"Canvas/nav_parental/square\""));
    // The gate's own buttons are on top and answer.
    map.run("tap nav_menu_close");
    map.run("tap Game_2");
    map.wait(2.0);
    EXPECT_EQ(map.engine->active_scene(), "Game_2_Scene");
}

TEST(DriverPress, APointBeyondTheScreenPressesNothing) {
    Map map;
    // Where the parked gate's right answer would be, were the screen endless.
    const auto parked = map.driver->screen_of("nav_parental_answer_1");
    ASSERT_TRUE(parked);
    map.tap_at(*parked);
    map.run("press-at -1 10");
    EXPECT_FALSE(map.engine->pointer().held());
    map.run("release");
    map.wait(1.0);
    EXPECT_EQ(pk::testing::scenes_loaded(*map.engine).size(), 1u);
}

}  // namespace
