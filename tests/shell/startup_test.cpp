// Start-up on the real scene files: the statistics switched off before the first scene,
// the intro's timer and its early way out, the fresh-start flag, and the one music object
// that survives every load.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "shell/music_script.h"
#include "tests/hub/map_support.h"

namespace pk::shell {
namespace {

using hub::testing::MapRun;

TEST(StartUp, StatisticsAreSwitchedOffBeforeTheFirstScene) {
    MapRun run;
    app::before_first_scene(*run.engine);
    const UsageStats& usage = run.usage();
    EXPECT_FALSE(usage.switch_value(UsageSwitch::Collection));
    EXPECT_FALSE(usage.switch_value(UsageSwitch::DeviceStatistics));
    EXPECT_FALSE(usage.switch_value(UsageSwitch::StartupInitialisation));
    EXPECT_TRUE(usage.switch_value(UsageSwitch::LimitedUserTracking));
    EXPECT_FALSE(usage.switch_value(UsageSwitch::PerformanceReporting));
}

// The map's own start sees the flag: the opening animation has run when the buttons are small.
bool map_started_fresh(MapRun& run) {
    return run.obj("Game_1").local_scale().x < 50;
}

TEST(StartUp, WithoutInputTheMapComesAfterSevenAndAHalfSeconds) {
    MapRun run;
    run.enter("IntroScene");
    EXPECT_TRUE(General::AppOpened);
    run.until(7.49);
    EXPECT_EQ(run.engine->active_scene(), "IntroScene");
    run.until(7.5);
    EXPECT_EQ(run.engine->active_scene(), "MainScene");
    run.driver->step_frames(1);  // the map starts
    EXPECT_TRUE(map_started_fresh(run));
    EXPECT_FALSE(General::AppOpened);
    EXPECT_EQ(run.scenes_loaded(), (std::vector<std::string>{"IntroScene", "MainScene"}));
}

TEST(StartUp, APressInTheIntroGoesToTheMapAtOnceAndTheTimerDies) {
    MapRun run;
    run.enter("IntroScene");
    run.wait(2.0);
    run.tap("nav_play");
    run.wait(0.05);
    EXPECT_EQ(run.engine->active_scene(), "MainScene");
    EXPECT_TRUE(map_started_fresh(run));
    EXPECT_FALSE(General::AppOpened);
    run.wait(10.0);
    EXPECT_EQ(run.scenes_loaded(), (std::vector<std::string>{"IntroScene", "MainScene"}));
    EXPECT_TRUE(run.faults().empty());
}

TEST(StartUp, AppOpenedIsTrueWhenTheMapFirstStartsEitherWay) {
    for (bool press : {false, true}) {
        SCOPED_TRACE(press ? "pressed" : "timer");
        MapRun run;
        run.enter("IntroScene");
        if (press) run.tap("nav_intro_juice");
        // Step to the frame the map is built in, and look before it starts.
        while (run.engine->active_scene() != "MainScene" && run.engine->time() < 8)
            run.driver->step_frames(1);
        ASSERT_EQ(run.engine->active_scene(), "MainScene");
        EXPECT_TRUE(General::AppOpened);
        run.driver->step_frames(1);
        EXPECT_FALSE(General::AppOpened);
    }
}

// --- Music -------------------------------------------------------------------------------

int music_objects(MapRun& run) {
    int n = 0;
    run.engine->world().visit([&](SceneObject& o) { n += o.find<MusicScript>() ? 1 : 0; }, true);
    return n;
}

TEST(Music, ExactlyOneMusicObjectAfterEveryLoad) {
    MapRun run;
    run.enter("IntroScene");
    ASSERT_TRUE(MusicScript::Instance());
    SceneObject* first = &MusicScript::Instance()->object();
    EXPECT_EQ(music_objects(run), 1);
    for (const char* scene : {"MainScene", "MainScene", "Game_3_Scene", "MainScene"}) {
        run.enter(scene);
        EXPECT_EQ(music_objects(run), 1) << scene;
        EXPECT_EQ(&MusicScript::Instance()->object(), first) << scene;
        EXPECT_TRUE(run.exists("Ping_Pong_Purple_Planet_Music")) << scene;
    }
    EXPECT_TRUE(run.faults().empty());
}

TEST(Music, TheGameMusicPlaysOnIntoTheGame) {
    MapRun run;
    run.enter("IntroScene");
    run.tap("nav_play");
    run.wait(1.0);
    run.tap("Game_3");
    run.wait(2.0);
    ASSERT_EQ(run.engine->active_scene(), "Game_3_Scene");
    EXPECT_TRUE(run.obj("Ping_Pong_Purple_Planet_Music").get<SoundPlayer>().is_playing());
    // The map's tune belongs to the map and goes with it, so one tune plays at a time.
    EXPECT_FALSE(run.exists("Animal_Magic_Purple_Planet_Music"));
    run.tap("nav_back");
    run.wait(0.1);
    EXPECT_FALSE(run.obj("Ping_Pong_Purple_Planet_Music").get<SoundPlayer>().is_playing());
    EXPECT_TRUE(run.obj("Animal_Magic_Purple_Planet_Music").get<SoundPlayer>().is_playing());
}

}  // namespace
}  // namespace pk::shell
