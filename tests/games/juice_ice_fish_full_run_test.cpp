// Games 5, 10 and 11 played from the map for four rounds each: the toy is won and the play
// room shows it. Each run is a headless script in scripts/; the juice bar's and the fish
// bowls' scripts play their rounds themselves, the ice cream's marks where this test copies
// the model, whose flavours a script cannot know.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "games/round_script.h"
#include "games/shape_game_fixture.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;

void copy_the_model(ShapeGame& g) {
    for (const std::string* flavour :
         {&General::Game_10_Current_Color_1, &General::Game_10_Current_Color_2,
          &General::Game_10_Current_Color_3})
        g.GameRun::tap("flavor_" + *flavour);
}

struct FullRun {
    const char* scene;
    const char* script;
    int reward;
    std::function<void(ShapeGame&)> play_round;  // at each round mark
};

void PrintTo(const FullRun& r, std::ostream* os) {
    *os << r.scene;
}

class FullRunTest : public ::testing::TestWithParam<FullRun> {};

TEST_P(FullRunTest, FourRoundsFromTheMapWinTheToyAndThePlayRoomShowsIt) {
    const FullRun& r = GetParam();
    const std::string script = std::string(PK_SOURCE_DIR) + "/tests/games/scripts/" + r.script;
    const auto segments = pk::testing::script_segments(script);
    ASSERT_EQ(segments.size(), r.play_round ? 5u : 1u) << script;

    ShapeGame g;
    g.load("MainScene");
    for (std::size_t i = 0; i < segments.size(); ++i) {
        for (const auto& command : segments[i]) g.driver->run(command);
        if (i + 1 == segments.size()) break;
        ASSERT_EQ(g.engine->active_scene(), r.scene) << "before round " << i + 1 << "\n"
                                                     << g.fault_text();
        ASSERT_EQ(General::Played, static_cast<int>(i)) << "the counter before round " << i + 1;
        r.play_round(g);
        EXPECT_EQ(General::Played, static_cast<int>(i) + 1) << "round " << i + 1;
    }
    const std::vector<std::string> loads = pk::testing::scenes_loaded(*g.engine);
    EXPECT_EQ(std::count(loads.begin(), loads.end(), r.scene), 4)
        << "one load a round, no retries in between";
    EXPECT_EQ(g.engine->active_scene(), "PlayRoom_Scene") << g.fault_text();
    const std::string reward = std::to_string(r.reward);
    EXPECT_EQ(g.engine->settings().get_int("RewardToyList_" + reward, 0), 1);
    pk::SceneObject& toy = g.object("reward_" + reward);
    EXPECT_EQ(toy.get<pk::Sprite>().colour, (pk::Colour{1, 1, 1, 1}));
    EXPECT_FALSE(toy.child("question")->active_self());
    EXPECT_EQ(g.fault_text(), "");
    // Every picture, clip, template and animation state the scenes name exists: nothing was
    // logged but the fish bowls' round count.
    for (const auto& e : pk::testing::trace_events(*g.engine, "log")) {
        const std::string text = e["text"].get<std::string>();
        EXPECT_EQ(text.rfind("Played:", 0), r.reward == 11 ? 0u : std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, FullRunTest,
    ::testing::Values(FullRun{"Game_5_Scene", "game5_full_run.txt", 5, {}},
                      FullRun{"Game_10_Scene", "game10_full_run.txt", 10, copy_the_model},
                      FullRun{"Game_11_Scene", "game11_full_run.txt", 11, {}}),
    [](const auto& info) { return std::string("Game") + std::to_string(info.param.reward); });

}  // namespace
