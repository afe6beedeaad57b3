// Small hands on real screens, over every drag game on its real scene (piece_cases.h), played
// headless through the driver as fingers would ("finger N ..." for a second one):
//   - a piece let go where it visibly lies on its target is taken, wherever on the target;
//   - a press a little beside a piece takes it;
//   - a hand resting on the screen stops no other finger's drag;
//   - a flick let go on the target at once counts, and a piece caught on its way home and
//     put on its target stays taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/pointer.h"
#include "engine/sprite.h"
#include "games/piece_cases.h"

namespace {

using namespace pk::testing::pieces;

class Touch : public Piece {
protected:
    // What a child sees a second after letting go: a taken piece stays on its target or
    // shrinks away; a refused one is home again as it was.
    bool taken_after_a_second() {
        g.frames(60);
        if (!g.engine->world().get(piece.id())) return true;
        const bool home_as_it_was = pk::distance_xy(p().local_position(), home) < 1 &&
                                    std::abs(p().local_scale().x - scale) < 1e-3f;
        return !home_as_it_was;
    }
    // The screen point of world point `w`.
    Vec2 screen(Vec2 w) { return shapes::screen_at(g, {w.x, w.y, p().position().z}); }
    void SetUp() override {
        Piece::SetUp();
        scale = p().local_scale().x;
    }
    float scale = 1;
};

class Drop : public Touch {};

// Drop points around the target's picture, for the piece's centre. The radius of the Parts
// (40 units) takes only the middle of a box 210 units wide.
TEST_P(Drop, LetGoWhereItVisiblyLiesOnItsTargetItIsTaken) {
    struct Point {
        const char* what;
        float across;  // the target's widths right of its centre
        float beyond;  // the piece's widths further right, past the target's right edge
        bool taken;
    };
    const Point points[] = {
        {"on its right half", 0.3f, 0, true},
        {"half over its right edge", 0.5f, 0, true},
        {"just beside its right edge", 0.5f, 0.5f + 0.3f, false},
    };
    for (const Point& pt : points) {
        SCOPED_TRACE(pt.what);
        take();
        scale = p().local_scale().x;
        // Game 4's gap is seen as the question mark standing in it.
        const bool gap = std::string(GetParam().component) == "Game_4_Shape_Script";
        const auto target = pk::picture_bounds(gap ? g.object("question") : *pair.target);
        const auto own = pk::picture_bounds(p());
        ASSERT_TRUE(target && own) << "no picture to lie on";
        const float target_w = target->max.x - target->min.x, own_w = own->max.x - own->min.x;
        const Vec2 centre{(target->min.x + target->max.x) / 2, (target->min.y + target->max.y) / 2};
        const Vec2 drop{centre.x + pt.across * target_w + pt.beyond * own_w, centre.y};
        // The piece's centre lands on the drop point: the finger holds it there.
        const Vec2 grab = at();
        finger(g, K::PressAt, grab);
        finger(g, K::ReleaseAt, screen(drop));
        EXPECT_EQ(taken_after_a_second(), pt.taken);
    }
}

class Beside : public Touch {};

// The slack is 3 mm, 19 pixels at the driver's 160 to the inch.
TEST_P(Beside, APressALittleBesideThePieceTakesItAndOneFartherDoesNot) {
    const Vec2 away = GetParam().away;
    const float length = std::hypot(away.x, away.y);
    const Vec2 towards{away.x / length, away.y / length};
    for (const auto& [gap, takes] : {std::pair{12.0f, true}, std::pair{45.0f, false}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(gap)) + " pixels beside the piece");
        take();
        // The edge of the piece's collider, seen from its centre towards `away`.
        const pk::Collider* collider = p().find<pk::Collider>();
        ASSERT_NE(collider, nullptr);
        const Vec2 centre = at();
        auto point = [&](float d) {
            return Vec2{centre.x + towards.x * d, centre.y + towards.y * d};
        };
        auto on_it = [&](float d) {
            const Vec2 s = point(d);
            const Vec3 w = g.engine->main_camera().screen_to_world({s.x, s.y, 0});
            return collider->distance({w.x, w.y}) == 0;
        };
        float edge = 0;
        while (edge < 1000 && on_it(edge + 1)) edge += 1;
        const Vec2 touch = point(edge + gap);
        finger(g, K::PressAt, touch);
        EXPECT_EQ(g.engine->pointer().held() == piece, takes)
            << "at " << touch.x << ", " << touch.y;
        finger(g, K::Release);
    }
}

class Hands : public Touch {};

// A palm on the screen (finger 1, on nothing a press means anything to) while another finger
// (2) plays: the piece is taken as if the palm were not there, and the palm's lift does nothing.
TEST_P(Hands, AHandRestingOnTheScreenStopsNoOtherFingersDrag) {
    const Vec2 screen_size = g.engine->screen_size();
    const Vec2 palm{screen_size.x * 0.5f, screen_size.y - 4};
    const auto under_palm = pk::Pointer::hit_test(*g.engine, palm);
    ASSERT_FALSE(under_palm && under_palm == piece);
    finger(g, K::PressAt, palm, 1);
    g.frames(20);
    const Vec2 grab = at();
    finger(g, K::PressAt, grab, 2);
    ASSERT_EQ(g.engine->pointer().held(2), piece) << "the palm kept the finger from the piece";
    slide(g, grab, shapes::screen_at(g, pair.over), 5, 2);
    g.frames(4);
    finger(g, K::Release, {}, 2);
    EXPECT_TRUE(taken_after_a_second());
    EXPECT_TRUE(g.engine->pointer().is_down()) << "the palm was lifted with the other finger";
    finger(g, K::Release, {}, 1);
    g.frames(10);
    EXPECT_EQ(g.fault_text(), "");
}

class Flick : public Touch {};

// Two or three quick moves and the lift with the last one: the piece is judged where the
// finger left it, the frame before never saw it there.
TEST_P(Flick, AFlickLetGoOnTheTargetAtOnceCounts) {
    for (const int moves : {1, 2}) {
        SCOPED_TRACE(std::to_string(moves + 1) + " motion steps");
        take();
        scale = p().local_scale().x;
        const Vec2 from = at(), to = shapes::screen_at(g, pair.over);
        finger(g, K::PressAt, from);
        for (int i = 1; i <= moves; ++i) {
            const float t = 0.3f * static_cast<float>(i) / static_cast<float>(moves);
            finger(g, K::MoveAt, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        finger(g, K::ReleaseAt, to);
        EXPECT_TRUE(taken_after_a_second());
    }
}

// Let go away from its target, caught on its way home and put on the target: it is taken
// and stays taken; the flight that was under way carries it nowhere.
TEST_P(Flick, CaughtOnItsWayHomeAndPutOnItsTargetItStaysTaken) {
    const PieceCase& c = GetParam();
    const Vec2 from = at();
    finger(g, K::PressAt, from);
    slide(g, from, {from.x + 2 * c.away.x, from.y + 2 * c.away.y}, 5);
    finger(g, K::Release);
    g.frames(12);
    const Vec2 caught = at();
    finger(g, K::PressAt, caught);
    const Vec2 to = shapes::screen_at(g, pair.over);
    slide(g, caught, to, 4);
    g.frames(4);
    const Vec3 on_target = p().local_position();
    finger(g, K::Release);
    EXPECT_TRUE(taken_after_a_second());
    if (c.after_match == AfterMatch::StaysPut) {
        EXPECT_LT(pk::distance_xy(p().local_position(), on_target), 1)
            << "the old flight carried the taken piece off its target";
    }
}

// A target that is one picture: not the juice bar's mouth (a point with no picture of its
// own) nor the meals' slots, unseen places on a meal that take what touches them.
bool matched_on_a_picture(const PieceCase& c) {
    const std::string name = c.component;
    return c.after_match != AfterMatch::NeverMatched && name != "Game_5_Button_Script" &&
           name.find("Ingredient") == std::string::npos;
}
bool ever_matched(const PieceCase& c) {
    return c.after_match != AfterMatch::NeverMatched;
}

INSTANTIATE_TEST_SUITE_P(EveryDragGame, Drop, ::testing::ValuesIn(where(matched_on_a_picture)),
                         component_name);
INSTANTIATE_TEST_SUITE_P(EveryDragGame, Beside, ::testing::ValuesIn(kPieces), component_name);
INSTANTIATE_TEST_SUITE_P(EveryDragGame, Hands, ::testing::ValuesIn(where(ever_matched)),
                         component_name);
INSTANTIATE_TEST_SUITE_P(EveryDragGame, Flick, ::testing::ValuesIn(where(ever_matched)),
                         component_name);

}  // namespace
