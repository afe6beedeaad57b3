// The draggable piece, over every piece component on its real scene (piece_cases.h), played
// headless through the driver as a finger would: the grab keeps the touch point and the
// depth, a let-go piece flies home over 0.8 s (Game 1's shapes never do), a piece caught on
// its way home stays with the finger, a matched piece stops following from the next frame on
// (the juice bar's fruit follows on, shrunk) and then stays or flies home as its game has it,
// and the games with a hint hand put it away at every press.
#include <gtest/gtest.h>

#include <string>

#include "games/piece_cases.h"

namespace {

using namespace pk::testing::pieces;

TEST_P(Piece, GrabbedWhereTouchedItFollowsTheFingerAtItsDepth) {
    const Vec2 grip{9, -7};  // from the piece's centre, in pixels
    const Vec2 centre = at();
    const float depth = p().position().z;
    const Vec2 touch{centre.x + grip.x, centre.y + grip.y};
    finger(g, K::PressAt, touch);
    ASSERT_EQ(g.engine->pointer().held(), piece) << "the finger did not take the piece";
    // Not a jump to centre the piece under the finger.
    EXPECT_NEAR(at().x, centre.x, 0.5);
    EXPECT_NEAR(at().y, centre.y, 0.5);
    const Vec2 to{touch.x + GetParam().away.x, touch.y + GetParam().away.y};
    slide(g, touch, to, 6);
    EXPECT_NEAR(at().x, to.x - grip.x, 0.5);
    EXPECT_NEAR(at().y, to.y - grip.y, 0.5);
    EXPECT_EQ(p().position().z, depth);
}

TEST_P(Piece, LetGoItFliesHomeOverEightTenthsOfASecond) {
    const PieceCase& c = GetParam();
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "dragged away" : "pressed and let go in place");
        if (moved) take();
        const Vec2 touch = at();
        finger(g, K::PressAt, touch);
        if (moved) slide(g, touch, {touch.x + c.away.x, touch.y + c.away.y}, 5);
        const Vec3 let_go = p().local_position();
        finger(g, K::Release);
        if (c.flies_home) {
            expect_flight(let_go, home);
        } else if (moved) {
            // Game 1's shapes drop where they are let go, never carried back.
            g.frames(48);
            EXPECT_GT(pk::distance_xy(p().local_position(), home),
                      pk::distance_xy(let_go, home) / 2);
        }
    }
}

class FlyingPiece : public Piece {};

// A finger that catches a piece on its way home takes it out of its flight: the piece stays
// under the finger where it was caught, follows it, and flies home from where it is let go.
TEST_P(FlyingPiece, CaughtOnItsWayHomeItStaysWithTheFingerAndFliesHomeWhenLetGo) {
    const PieceCase& c = GetParam();
    const Vec2 touch = at();
    finger(g, K::PressAt, touch);
    slide(g, touch, {touch.x + 2 * c.away.x, touch.y + 2 * c.away.y}, 5);
    finger(g, K::Release);
    g.frames(17);
    const Vec2 caught = at();
    const Vec2 grip{caught.x + 6, caught.y - 5};
    finger(g, K::PressAt, grip);
    const Vec3 held_at = p().local_position();
    g.frames(10);
    EXPECT_EQ(p().local_position(), held_at) << "the flight carried it on, away from the finger";
    const Vec2 away{grip.x + c.away.x, grip.y + c.away.y};
    slide(g, grip, away, 10);
    EXPECT_NEAR(at().x, away.x - 6, 0.5);
    EXPECT_NEAR(at().y, away.y + 5, 0.5);
    const Vec3 let_go = p().local_position();
    finger(g, K::Release);
    expect_flight(let_go, home);
}

class MatchedPiece : public Piece {};

TEST_P(MatchedPiece, ItStopsFollowingFromTheNextFrameAndThenStaysOrFliesHome) {
    const PieceCase& c = GetParam();
    ASSERT_NE(pair.target, nullptr);
    finger(g, K::PressAt, at());
    finger(g, K::MoveAt, shapes::screen_at(g, pair.over));
    // Contacts need a physics step; a distance match comes at once.
    g.frames(4);
    const Vec3 matched_at = p().local_position();
    const Vec2 finger_at = shapes::screen_at(g, pair.over);
    const Vec2 on{finger_at.x + c.away.x, finger_at.y + c.away.y};
    slide(g, finger_at, on, 5);
    if (c.follows_when_matched) {
        EXPECT_NEAR(at().x, on.x, 0.5) << "a taken fruit still follows, shrunk";
    } else {
        EXPECT_EQ(p().local_position(), matched_at) << "a matched piece ignores the finger";
    }
    const Vec3 let_go = p().local_position();
    finger(g, K::Release);
    if (c.after_match == AfterMatch::StaysPut) {
        g.frames(60);
        EXPECT_EQ(p().local_position(), let_go) << "a matched piece is not sent home";
        return;
    }
    const Vec3 to = c.home_after_match ? c.home_after_match(g) : home;
    expect_flight(let_go, to);
}

class PieceWithHint : public Piece {};

TEST_P(PieceWithHint, EveryPressPutsTheHintHandAway) {
    ASSERT_TRUE(g.exists("hand_click"));
    finger(g, K::PressAt, at());
    EXPECT_FALSE(g.exists("hand_click"));
    finger(g, K::Release);
    // Pressing again with the hand gone is no fault.
    g.frames(60);
    finger(g, K::PressAt, at());
    finger(g, K::Release);
    EXPECT_EQ(g.fault_text(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryPieceComponent, Piece, ::testing::ValuesIn(kPieces), component_name);
INSTANTIATE_TEST_SUITE_P(
    EveryPieceComponent, FlyingPiece,
    ::testing::ValuesIn(where([](const PieceCase& c) { return c.flies_home; })), component_name);
// Game 1's shapes are never matched.
INSTANTIATE_TEST_SUITE_P(
    EveryPieceComponent, MatchedPiece,
    ::testing::ValuesIn(where([](const PieceCase& c) { return c.flies_home; })), component_name);
INSTANTIATE_TEST_SUITE_P(EveryPieceComponent, PieceWithHint,
                         ::testing::ValuesIn(where([](const PieceCase& c) {
                             return c.hides_hint_hand;
                         })),
                         component_name);

// A piece whose CanDrag is false (the meal slots of the burger, the soup and the fruit salad)
// is pressed and let go, and flies home, but never moves with the finger: a child who presses
// the meal does not drag a slot off it.
TEST(PieceThatCannotDrag, IsPressedButNeverMovesWithTheFinger) {
    struct Slot {
        const char* scene;
        const char* slot;
    };
    const Slot slots[] = {{"Game_15_Scene", "meal_ingredient_1_2"},
                          {"Game_8_Scene", "meal_ingredient_1_1"},
                          {"Game_9_Scene", "meal_ingredient_1_1"}};
    for (const Slot& s : slots) {
        SCOPED_TRACE(std::string(s.scene) + " " + s.slot);
        ShapeGame g;
        g.load(s.scene);
        g.run_until(4);
        SceneObject& slot = *g.object("Meal").child(s.slot);
        const Vec3 laid_out = slot.local_position();
        const Vec2 touch = g.screen_of(slot);
        finger(g, K::PressAt, touch);
        ASSERT_EQ(g.engine->pointer().held(), slot.ref()) << "the finger did not take the slot";
        slide(g, touch, {touch.x + 150, touch.y + 200}, 6);
        EXPECT_EQ(slot.local_position(), laid_out);
        finger(g, K::Release);
        g.frames(60);
        EXPECT_EQ(slot.local_position(), laid_out);
        EXPECT_EQ(g.fault_text(), "");
    }
}

}  // namespace
