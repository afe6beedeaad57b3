// The soup and the fruit salad played from the map to their toys by their headless scripts
// (scripts/game8_full_run.txt, scripts/game9_full_run.txt): every group dragged onto the meal,
// a round every second group, the toy won at the fourth and shown in the play room, where
// pressing it opens the game again.
#include <gtest/gtest.h>

#include <fstream>

#include "games/shape_game_fixture.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;

TEST(CookingFullRun, EachMealPlayedFromTheMapWinsItsToyAndThePlayRoomShowsIt) {
    struct Case {
        const char* game;
        const char* script;
    };
    const Case cases[] = {{"8", PK_SOURCE_DIR "/tests/games/scripts/game8_full_run.txt"},
                          {"9", PK_SOURCE_DIR "/tests/games/scripts/game9_full_run.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Game ") + c.game);
        std::ifstream in(c.script);
        const auto commands = pk::app::parse_script(in);
        ASSERT_FALSE(commands.empty()) << c.script;
        ShapeGame g;
        g.load("MainScene");
        const std::string scene = std::string("Game_") + c.game + "_Scene";
        bool played = false;
        for (const auto& command : commands) {
            g.driver->run(command);
            played = played || g.engine->active_scene() == scene;
        }
        EXPECT_TRUE(played) << "the map opened " << scene;
        EXPECT_EQ(General::Played, 4);
        EXPECT_EQ(g.engine->active_scene(), "PlayRoom_Scene") << g.fault_text();
        EXPECT_EQ(g.engine->settings().get_int(std::string("RewardToyList_") + c.game, 0), 1);
        pk::SceneObject& toy = g.object(std::string("reward_") + c.game);
        EXPECT_EQ(toy.get<pk::Sprite>().colour, (pk::Colour{1, 1, 1, 1}));
        EXPECT_FALSE(toy.child("question")->active_self());
        // The won toy opens its game again.
        g.wait(1.5);
        g.tap(g.screen_of(toy));
        g.frame();
        EXPECT_EQ(g.engine->active_scene(), scene);
        EXPECT_EQ(g.fault_text(), "");
    }
}

}  // namespace
