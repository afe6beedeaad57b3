// The round end of Games 3, 4, 6 and 7 on their real scenes: a finished round counts on the
// round counter, with the reward panel that replays the game between rounds (a beat later in
// the games that end with boxes filled, so the child sees them) and the toy won at the fourth;
// a toy won before keeps the count and shows the panel after every round.
#include <gtest/gtest.h>

#include "games/shape_rounds.h"
#include "progress/played_script.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;

struct RoundEnd {
    int game;
    int played_before;
    bool won_before;
    int played_after;
    bool panel;
    // Games 3 and 7 end with boxes filled: the panel leaves the child this long to see them.
    double beat = 0;
};

void PrintTo(const RoundEnd& r, std::ostream* os) {
    *os << "Game " << r.game << ", Played " << r.played_before
        << (r.won_before ? ", toy won before" : "");
}

class RoundEndTest : public ::testing::TestWithParam<RoundEnd> {};

TEST_P(RoundEndTest, TheLastPlacementCountsTheRound) {
    const RoundEnd& r = GetParam();
    const std::string scene = "Game_" + std::to_string(r.game) + "_Scene";
    const std::string toy_key = "RewardToyList_" + std::to_string(r.game);
    ShapeGame g;
    if (r.won_before) g.engine->settings().set_int(toy_key, 1);
    General::Played = r.played_before;
    g.load(scene);
    ASSERT_TRUE(pk::testing::shapes::play_round(g, r.game));
    EXPECT_EQ(General::Played, r.played_after);
    if (r.beat > 0) {
        const double done = g.scene_time();  // a few frames after the last match
        EXPECT_FALSE(g.exists("PrefabReward")) << "the finished round is seen first";
        g.run_until(done + r.beat - 0.2);
        EXPECT_FALSE(g.exists("PrefabReward"));
        g.run_until(done + r.beat + 0.05);
    }
    EXPECT_EQ(g.exists("PrefabReward"), r.panel);
    if (r.panel) {
        pk::SceneObject& star = *g.object("PrefabReward").child("nav_menu/RewardStarNav_ok");
        EXPECT_EQ(star.get<pk::progress::Prefab_RewardStars_Script>().SceneLoad, scene);
        // The star replays the game for the next round, without the intro shot.
        g.run_until(g.scene_time() + 1.0);
        g.tap(g.screen_of(star));
        g.frames(2);
        EXPECT_EQ(g.engine->active_scene(), scene);
        EXPECT_LT(g.scene_time(), 0.1);
        EXPECT_EQ(g.object("Main Camera").get<pk::Camera>().enabled, true);
    } else {
        EXPECT_EQ(g.engine->settings().get_int(toy_key, 0), 1);
        EXPECT_EQ(g.object("played_4").get<pk::Sprite>().colour, (pk::Colour{1, 1, 1, 1}));
        g.run_until(g.scene_time() + 5.1);
        EXPECT_EQ(g.engine->active_scene(), "PlayRoom_Scene");
    }
    EXPECT_EQ(g.fault_text(), "");
}

std::vector<RoundEnd> cases() {
    std::vector<RoundEnd> out;
    for (int game : {3, 4, 6, 7}) {
        const double beat = game == 3 || game == 7 ? 1.5 : 0;
        out.push_back({game, 0, false, 1, true, beat});
        out.push_back({game, 3, false, 4, false});
        out.push_back({game, 2, true, 2, true, beat});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(ShapeGames, RoundEndTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) {
                             const RoundEnd& r = info.param;
                             return "Game" + std::to_string(r.game) + "_Played" +
                                    std::to_string(r.played_before) +
                                    (r.won_before ? "_WonBefore" : "");
                         });

}  // namespace
