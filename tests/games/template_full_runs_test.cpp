// The games made from the match-three, find and hide-and-seek templates, each played from the
// map by its headless script (scripts/gameN_full_run.txt) as a child would, until its toy is
// won and the play room shows it; there the toy opens its game again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "games/shape_game_fixture.h"

namespace {

using pk::testing::ShapeGame;

struct FullRun {
    int game;
    int visits;  // loads of the game scene: one per round, or one for a whole find game
};

void PrintTo(const FullRun& r, std::ostream* os) {
    *os << "Game " << r.game;
}

class FullRunTest : public ::testing::TestWithParam<FullRun> {};

TEST_P(FullRunTest, PlayedFromTheMapItWinsItsToyAndThePlayRoomShowsIt) {
    const FullRun& r = GetParam();
    const std::string script =
        PK_SOURCE_DIR "/tests/games/scripts/game" + std::to_string(r.game) + "_full_run.txt";
    std::ifstream in(script);
    ASSERT_TRUE(in) << script;
    const std::vector<pk::app::ScriptCommand> commands = pk::app::parse_script(in);

    ShapeGame g;
    g.load("MainScene");
    for (const auto& command : commands) g.driver->run(command);

    const std::string scene = "Game_" + std::to_string(r.game) + "_Scene";
    std::vector<std::string> expected{"MainScene"};
    for (int i = 0; i < r.visits; ++i) expected.push_back(scene);
    expected.push_back("PlayRoom_Scene");
    EXPECT_EQ(pk::testing::scenes_loaded(*g.engine), expected);
    EXPECT_EQ(g.engine->settings().get_int("RewardToyList_" + std::to_string(r.game), 0), 1);
    pk::SceneObject& toy = g.object("reward_" + std::to_string(r.game));
    EXPECT_EQ(toy.get<pk::Sprite>().colour, (pk::Colour{1, 1, 1, 1}));
    EXPECT_FALSE(toy.child("question")->active_self());
    // The won toy leads back to its game.
    g.wait(1);
    g.tap(g.screen_of(toy));
    g.frames(2);
    EXPECT_EQ(g.engine->active_scene(), scene);
    EXPECT_EQ(g.fault_text(), "");
    for (const auto& e : pk::testing::trace_events(*g.engine, "log"))
        EXPECT_EQ(e.value("text", "").find("script line"), std::string::npos)
            << e.value("text", "");
}

INSTANTIATE_TEST_SUITE_P(Templates, FullRunTest,
                         ::testing::Values(FullRun{14, 4}, FullRun{16, 4}, FullRun{17, 1},
                                           FullRun{18, 1}, FullRun{19, 1}),
                         [](const auto& info) { return "Game" + std::to_string(info.param.game); });

}  // namespace
