// Games 3, 4, 6 and 7 played from the map for four rounds each: the toy is won and the play
// room shows it. The navigation is the headless script scripts/gameN_full_run.txt; the rounds
// are played here, at the script's "#> round" marks, as a child would drag the pieces.
#include <gtest/gtest.h>

#include "games/round_script.h"
#include "games/shape_rounds.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;

class FullRunTest : public ::testing::TestWithParam<int> {};

TEST_P(FullRunTest, FourRoundsFromTheMapWinTheToyAndThePlayRoomShowsIt) {
    const int n = GetParam();
    const std::string game_scene = "Game_" + std::to_string(n) + "_Scene";
    const auto segments = pk::testing::script_segments(PK_SOURCE_DIR "/tests/games/scripts/game" +
                                                       std::to_string(n) + "_full_run.txt");
    ASSERT_EQ(segments.size(), 5u) << "four round marks";

    ShapeGame g;
    g.load("MainScene");
    for (std::size_t i = 0; i < segments.size(); ++i) {
        for (const auto& command : segments[i]) g.driver->run(command);
        if (i + 1 == segments.size()) break;
        ASSERT_EQ(g.engine->active_scene(), game_scene) << "before round " << i + 1 << "\n"
                                                        << g.fault_text();
        ASSERT_EQ(General::Played, static_cast<int>(i)) << "the counter before round " << i + 1;
        ASSERT_TRUE(pk::testing::shapes::play_round(g, n)) << "round " << i + 1;
        EXPECT_EQ(General::Played, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(g.engine->active_scene(), "PlayRoom_Scene") << g.fault_text();
    EXPECT_EQ(g.engine->settings().get_int("RewardToyList_" + std::to_string(n), 0), 1);
    pk::SceneObject& toy = g.object("reward_" + std::to_string(n));
    EXPECT_EQ(toy.get<pk::Sprite>().colour, (pk::Colour{1, 1, 1, 1}));
    EXPECT_FALSE(toy.child("question")->active_self());
    EXPECT_EQ(g.fault_text(), "");
}

INSTANTIATE_TEST_SUITE_P(ShapeGames, FullRunTest, ::testing::Values(3, 4, 6, 7),
                         [](const auto& info) { return "Game" + std::to_string(info.param); });

}  // namespace
