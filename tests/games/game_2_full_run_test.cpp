// Game 2 played from the map for four rounds: the toy is won and the play room shows it.
// The navigation is the headless script scripts/game2_full_run.txt; the rounds themselves
// are played here, at the script's "#> round" marks, by dragging each shape onto its shadow.
#include <gtest/gtest.h>

#include "games/game_2_round.h"
#include "games/round_script.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;

const char* const kScript = PK_SOURCE_DIR "/tests/games/scripts/game2_full_run.txt";

TEST(Game2FullRun, FourRoundsFromTheMapWinTheToyAndThePlayRoomShowsIt) {
    for (const char* scene : {"MainScene", "PlayRoom_Scene"}) {
        if (!ShapeGame::scene_exists(scene)) {
            GTEST_SKIP()
                << "scene " << scene
                << " is not in assets/scenes yet; this run needs the map and the play room";
        }
    }
    const auto segments = pk::testing::script_segments(kScript);
    ASSERT_EQ(segments.size(), 5u) << "four round marks in " << kScript;

    ShapeGame g;
    g.load("MainScene");
    for (std::size_t i = 0; i < segments.size(); ++i) {
        for (const auto& command : segments[i]) g.driver->run(command);
        if (i + 1 == segments.size()) break;
        ASSERT_EQ(g.engine->active_scene(), "Game_2_Scene") << "before round " << i + 1 << "\n"
                                                            << g.fault_text();
        ASSERT_EQ(General::Played, static_cast<int>(i)) << "the counter before round " << i + 1;
        ASSERT_TRUE(pk::testing::game2::play_round(g)) << "round " << i + 1;
        EXPECT_EQ(General::Played, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(g.engine->active_scene(), "PlayRoom_Scene") << g.fault_text();
    EXPECT_EQ(g.engine->settings().get_int("RewardToyList_2", 0), 1);
    pk::SceneObject& toy = g.object("reward_2");
    EXPECT_EQ(toy.get<pk::Sprite>().colour, (pk::Colour{1, 1, 1, 1}));
    EXPECT_FALSE(toy.child("question")->active_self());
    EXPECT_EQ(g.fault_text(), "");
}

}  // namespace
