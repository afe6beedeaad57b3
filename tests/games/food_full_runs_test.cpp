// The pizza, the fruit tart and the burger played from the map by their headless scripts
// (scripts/game12_full_run.txt and its siblings), as a child plays them: each wins its toy,
// the play room shows it, and nothing on the way faults or logs.
#include <gtest/gtest.h>

#include <fstream>

#include "games/shape_game_fixture.h"

namespace {

using pk::testing::ShapeGame;

struct FullRun {
    int game;
    const char* script;
};

void PrintTo(const FullRun& r, std::ostream* os) {
    *os << "Game " << r.game;
}

class FoodFullRunTest : public ::testing::TestWithParam<FullRun> {};

TEST_P(FoodFullRunTest, FromTheMapToTheToyInThePlayRoom) {
    const FullRun& run = GetParam();
    std::ifstream in(std::string(PK_SOURCE_DIR "/tests/games/scripts/") + run.script);
    ASSERT_TRUE(in) << run.script;
    const auto commands = pk::app::parse_script(in);
    const std::string scene = "Game_" + std::to_string(run.game) + "_Scene";
    const std::string toy = "reward_" + std::to_string(run.game);

    ShapeGame g;
    g.load("MainScene");
    for (const auto& command : commands) g.driver->run(command);

    const auto loaded = pk::testing::scenes_loaded(*g.engine);
    EXPECT_EQ(loaded, (std::vector<std::string>{"MainScene", scene, "PlayRoom_Scene"}));
    EXPECT_EQ(g.engine->settings().get_int("RewardToyList_" + std::to_string(run.game), 0), 1);
    ASSERT_EQ(g.engine->active_scene(), "PlayRoom_Scene");
    pk::SceneObject& won = g.object(toy);
    EXPECT_EQ(won.get<pk::Sprite>().colour, (pk::Colour{1, 1, 1, 1}));
    EXPECT_FALSE(won.child("question")->active_self());
    for (const auto& line : g.engine->trace().lines()) {
        EXPECT_EQ(line.find("\"event\":\"fault\""), std::string::npos) << line;
        EXPECT_EQ(line.find("\"event\":\"log\""), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Food, FoodFullRunTest,
                         ::testing::Values(FullRun{12, "game12_full_run.txt"},
                                           FullRun{13, "game13_full_run.txt"},
                                           FullRun{15, "game15_full_run.txt"}),
                         [](const auto& info) { return "Game" + std::to_string(info.param.game); });

}  // namespace
