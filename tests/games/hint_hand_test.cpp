// The hint hands of Games 2, 4 and 5 over a table of rounds: a child who follows the hand,
// pressing where its finger starts and dragging to where it ends, makes the round's first
// move. The hand never points at a wrong piece or at a place that refuses the piece.
#include <gtest/gtest.h>

#include <functional>

#include "games/shape_rounds.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;

// Where the finger of "ui/hand_click" points from its pivot, at its scale of 40.
constexpr pk::Vec3 kFingertip{-0.12f * 40, -1.84f * 40, 0};

struct Path {
    pk::Vec3 from, to;
    bool seen = false;
};

// The hand's fingertip over its first slide: where it starts and where it is just before it
// starts again.
Path watch_the_hand(ShapeGame& g, double until) {
    Path p;
    bool moving = false;
    pk::Vec3 previous{};
    while (g.scene_time() < until) {
        g.frame();
        if (!g.exists("hand_click")) continue;
        const pk::SceneObject& hand = g.object("hand_click");
        if (hand.local_scale().x <= 0) continue;
        // Where the finger points once the hand has grown in (it may grow while it slides).
        const pk::Vec3 tip = hand.position() + kFingertip;
        if (!p.seen) {
            p = {tip, tip, true};
        } else if (pk::distance_xy(tip, previous) > 40) {
            break;  // back at the start: one slide is done
        } else if (pk::distance_xy(tip, previous) > 0) {
            moving = true;
            p.to = tip;
        }
        previous = tip;
    }
    p.seen = p.seen && moving;
    return p;
}

struct Game {
    const char* scene;
    double slide_done;  // scene time by which the first slide is over
    double pieces_in;   // scene time by which every piece has grown in
    std::function<bool()> first_move_made;
};

TEST(HintHand, FollowingTheHandMakesTheFirstMove) {
    const Game games[] = {
        {"Game_2_Scene", 4.5, 4.5, [] { return General::Game_2_Current_Shape == 1; }},
        {"Game_4_Scene", 6.0, 6.0, [] { return General::Game_4_Current_Shape == 1; }},
        {"Game_5_Scene", 4.5, 4.5, [] { return false; }},
    };
    for (const Game& game : games) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::string(game.scene) + ", seed " + std::to_string(seed));
            ShapeGame g(seed);
            General::Played = 1;
            g.load(game.scene);
            const Path path = watch_the_hand(g, game.slide_done);
            ASSERT_TRUE(path.seen) << "the hand slides";
            g.run_until(std::max(g.scene_time(), game.pieces_in));
            const pk::Vec2 from = pk::testing::shapes::screen_at(g, path.from);
            const pk::Vec2 to = pk::testing::shapes::screen_at(g, path.to);
            g.press(from);
            g.frame();

            g.drag_path(from, to, 12);
            g.frames(4);
            if (std::string(game.scene) == "Game_5_Scene") {
                EXPECT_TRUE(g.engine->tweens().any_running(g.object("juicer")))
                    << "the wished fruit went into the juicer";
            } else {
                EXPECT_TRUE(game.first_move_made());
            }
            g.release();
            g.frame();
            EXPECT_EQ(g.fault_text(), "");
        }
    }
}

}  // namespace
