// The drag every piece shares, on Game 2's real scene (the piece every later game copies):
// the grab keeps the touch point and the depth, a release always flies home over 0.8 s, a
// piece caught on its way home lands first, and a matched piece stops following from the
// next frame on.
#include <gtest/gtest.h>

#include "engine/ease.h"
#include "games/game_2_round.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;
namespace g2 = pk::testing::game2;

// A later round (no intro), from the moment the first shadow has grown.
class Drag : public ::testing::Test {
protected:
    void SetUp() override {
        General::Played = 1;
        g.load("Game_2_Scene");
        shadow = g2::wait_for_shadow(g, 0);
        ASSERT_NE(shadow, nullptr);
        for (pk::SceneObject* p : g2::pieces(g))
            if (p->name() != g2::kind_of_shadow(*shadow)) other = p;
        ASSERT_NE(other, nullptr) << "seed 1 gives a round of more than one kind";
    }
    ShapeGame g;
    pk::SceneObject* shadow = nullptr;
    pk::SceneObject* other = nullptr;  // a piece that cannot match the shadow shown
};

struct Grab {
    float dx, dy;  // where the finger lands, from the piece's centre (pixels)
};

void PrintTo(const Grab& grab, std::ostream* os) {
    *os << "touched at (" << grab.dx << ", " << grab.dy << ") from the centre";
}

class GrabTest : public Drag, public ::testing::WithParamInterface<Grab> {};

TEST_P(GrabTest, ThePieceStaysUnderTheFingerWhereItWasTouchedAtItsDepth) {
    const Grab& grab = GetParam();
    const pk::Vec2 centre = g.screen_of(*other);
    const float depth = other->position().z;
    const pk::Vec2 touch{centre.x + grab.dx, centre.y + grab.dy};
    g.press(touch);
    g.frame();
    // Not a jump to centre the piece under the finger.
    EXPECT_NEAR(g.screen_of(*other).x, centre.x, 1e-3);
    EXPECT_NEAR(g.screen_of(*other).y, centre.y, 1e-3);
    for (const pk::Vec2 to : {pk::Vec2{300, 650}, pk::Vec2{1000, 500}, pk::Vec2{640, 700}}) {
        g.drag_path(touch, to, 6);
        EXPECT_NEAR(g.screen_of(*other).x, to.x - grab.dx, 1e-2);
        EXPECT_NEAR(g.screen_of(*other).y, to.y - grab.dy, 1e-2);
        EXPECT_EQ(other->position().z, depth);
    }
}

INSTANTIATE_TEST_SUITE_P(Drag, GrabTest,
                         ::testing::Values(Grab{0, 0}, Grab{40, -30}, Grab{-45, 20}, Grab{0, 50}));

struct Release {
    const char* what;
    pk::Vec2 moved_by;  // pixels
};

class ReleaseTest : public Drag, public ::testing::WithParamInterface<Release> {};

TEST_P(ReleaseTest, ALetGoPieceTweensHomeOverEightTenthsOfASecond) {
    const Release& r = GetParam();
    const pk::Vec3 home = other->local_position();
    const pk::Vec2 touch = g.screen_of(*other);
    g.press(touch);
    g.frame();
    if (r.moved_by.x != 0 || r.moved_by.y != 0)
        g.drag_path(touch, {touch.x + r.moved_by.x, touch.y + r.moved_by.y}, 5);
    const pk::Vec3 let_go = other->local_position();
    g.release();
    g.frame();
    EXPECT_TRUE(g.engine->tweens().any_running(*other))
        << "the return tween starts also without a move";
    // easeInOutBack: first a little further away, then home at 0.8 s exactly.
    const float eased = pk::ease(pk::Ease::InOutBack, 12.0f / 48.0f);
    g.frames(12);
    EXPECT_NEAR(other->local_position().x, let_go.x + (home.x - let_go.x) * eased, 1e-2);
    EXPECT_NEAR(other->local_position().y, let_go.y + (home.y - let_go.y) * eased, 1e-2);
    g.frames(35);
    if (let_go != home) {
        EXPECT_NE(other->local_position(), home) << "home only at 0.8 s";
    }
    g.frame();
    EXPECT_EQ(other->local_position(), home);
    EXPECT_FALSE(g.engine->tweens().any_running(*other));
}

INSTANTIATE_TEST_SUITE_P(Drag, ReleaseTest,
                         ::testing::Values(Release{"press and release in place", {0, 0}},
                                           Release{"dragged away", {250, -180}}),
                         [](const auto& info) {
                             return info.param.moved_by.x == 0 ? "InPlace" : "DraggedAway";
                         });

// Pressed again on its way home, a piece is grabbed where it is at that moment. Nothing stops
// its flight: it lands home first, and from the next frame on it keeps to the finger at the
// point where the finger caught it.
TEST_F(Drag, APiecePressedWhileFlyingHomeLandsFirstThenKeepsToTheFinger) {
    const pk::Vec3 home = other->local_position();
    const pk::Vec2 touch = g.screen_of(*other);
    g.press(touch);
    g.frame();
    g.drag_path(touch, {touch.x + 250, touch.y - 180}, 5);
    const pk::Vec3 let_go = other->local_position();
    g.release();
    g.frame();
    g.frames(17);
    const pk::Vec2 caught = g.screen_of(*other);
    const pk::Vec2 finger{caught.x + 12, caught.y - 7};  // off the centre
    g.press(finger);
    g.frame();
    auto on_the_flight = [&](int frames_flown) {
        const float eased = pk::ease(pk::Ease::InOutBack, static_cast<float>(frames_flown) / 48.0f);
        EXPECT_NEAR(other->local_position().x, let_go.x + (home.x - let_go.x) * eased, 1e-2)
            << frames_flown;
        EXPECT_NEAR(other->local_position().y, let_go.y + (home.y - let_go.y) * eased, 1e-2)
            << frames_flown;
    };
    on_the_flight(18);
    const pk::Vec2 away{finger.x - 300, finger.y + 120};
    g.drag_path(finger, away, 10);
    on_the_flight(28);
    g.frames(20);
    EXPECT_EQ(other->local_position(), home);
    g.frame();
    EXPECT_NEAR(g.screen_of(*other).x, away.x - 12, 1e-2);
    EXPECT_NEAR(g.screen_of(*other).y, away.y + 7, 1e-2);
    g.drag_path(away, touch, 4);
    EXPECT_NEAR(g.screen_of(*other).x, touch.x - 12, 1e-2);
    EXPECT_NEAR(g.screen_of(*other).y, touch.y + 7, 1e-2);
}

TEST_F(Drag, AMatchedPieceStopsFollowingFromTheNextFrame) {
    pk::SceneObject* piece = nullptr;
    for (pk::SceneObject* p : g2::pieces(g))
        if (p->name() == g2::kind_of_shadow(*shadow)) piece = p;
    ASSERT_NE(piece, nullptr);
    const pk::Vec3 target = shadow->local_position();
    g2::grab_and_jump(g, *piece, g.screen_of(*shadow));
    ASSERT_EQ(General::Game_2_Current_Shape, 1);
    EXPECT_EQ(piece->local_position(), target);
    const pk::Vec2 at = g.screen_of(*shadow);
    g.drag_path(at, {at.x + 200, at.y + 150}, 5);
    EXPECT_EQ(piece->local_position(), target);
    g.release();
    g.frames(60);
    EXPECT_EQ(piece->local_position(), target) << "a matched piece is not sent home";
}

TEST_F(Drag, EveryPressHidesTheHintHand) {
    ASSERT_TRUE(g.exists("hand_click"));
    g.tap(g.screen_of(*other));
    EXPECT_FALSE(g.exists("hand_click"));
    // Pressing again with the hand gone is no fault.
    g.tap(g.screen_of(*other));
    EXPECT_EQ(g.fault_text(), "");
}

}  // namespace
