// The draggable piece, over every piece component on its real scene, played headless through
// the driver as a finger would: the grab keeps the touch point and the depth, a let-go piece
// flies home over 0.8 s (Game 1's shapes never do), a piece caught on its way home lands first,
// a matched piece stops following from the next frame on (the juice bar's fruit follows on,
// shrunk) and then stays or flies home as its game has it, and the games with a hint hand put
// it away at every press.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/ease.h"
#include "games/food/game_15/game_15_ingredient_script.h"
#include "games/game_2_round.h"
#include "games/meal_game.h"
#include "games/shape_rounds.h"

namespace {

using pk::SceneObject;
using pk::Vec2;
using pk::Vec3;
using pk::shell::General;
using pk::testing::ShapeGame;
using K = pk::app::ScriptCommand::Kind;
namespace shapes = pk::testing::shapes;

// What a finger does, as a script line does it: the command, then one frame.
void finger(ShapeGame& g, K kind, Vec2 at = {}) {
    g.driver->run({kind, {}, at.x, at.y, 0});
}

// From `from` to `to` in `steps` moves of one frame each.
void slide(ShapeGame& g, Vec2 from, Vec2 to, int steps) {
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        finger(g, K::MoveAt, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
}

struct Pair {
    SceneObject* piece;
    SceneObject* target;  // where it is matched; null for a piece that never is
    Vec3 over;            // the world point to hold it over for the match
};

// What a matched piece does once the finger lets it go.
enum class AfterMatch { NeverMatched, StaysPut, FliesHome };

struct PieceCase {
    const char* component;
    const char* scene;
    // The piece a finger takes and its target, once both have come in; empty until then.
    std::optional<Pair> (*find)(ShapeGame&);
    AfterMatch after_match;
    bool flies_home;  // when let go unmatched
    bool follows_when_matched;
    bool hides_hint_hand;
    Vec2 away;  // a drag this way from the piece meets no target (pixels)
    // Where a flight home ends (local), where that is not where the piece came in: Game 15's
    // pieces go to the home they took over from their template, the juice bar's taken fruit
    // to the glass.
    Vec3 (*home)(ShapeGame&) = nullptr;
    Vec3 (*home_after_match)(ShapeGame&) = nullptr;
};

void PrintTo(const PieceCase& c, std::ostream* os) {
    *os << c.component << " on " << c.scene;
}

// The pair once the piece has come in and stands still.
std::optional<Pair> still(ShapeGame& g, Pair pair) {
    if (g.engine->tweens().any_running(*pair.piece)) return std::nullopt;
    return pair;
}

std::optional<Pair> named(ShapeGame& g, const std::string& piece, const std::string& target) {
    if (!g.exists(piece) || !g.exists(target)) return std::nullopt;
    SceneObject& t = g.object(target);
    return still(g, {&g.object(piece), &t, t.position()});
}

std::optional<Pair> game_1(ShapeGame& g) {
    // Every press brings a shape, which falls onto the grass; the first is taken there, long
    // before it fades at 6 s.
    std::vector<SceneObject*> made;
    for (SceneObject* c : g.object("Canvas").children()) {
        if (c->alive() && c->name() == "shape_temp" && c->get<pk::Body>().simulated)
            made.push_back(c);
    }
    if (made.empty() && g.scene_time() < 0.1) {
        finger(g, K::PressAt, {640, 300});
        finger(g, K::Release);
    }
    if (made.empty() || g.scene_time() < 1.5) return std::nullopt;
    return Pair{made.front(), nullptr, {}};
}

std::optional<Pair> game_2(ShapeGame& g) {
    SceneObject* shadow = pk::testing::game2::current_shadow(g);
    if (!shadow || shadow->local_scale().x < 30 - 1e-3f) return std::nullopt;
    for (SceneObject* p : pk::testing::game2::pieces(g)) {
        if (p->name() == pk::testing::game2::kind_of_shadow(*shadow))
            return still(g, {p, shadow, shadow->position()});
    }
    return std::nullopt;
}

std::optional<Pair> game_3(ShapeGame& g) {
    const auto row = shapes::in_row(g, -100);
    const auto boxes = shapes::game3_boxes(g);
    if (row.size() != 3 || boxes.size() != 3 || !shapes::grown({boxes[2]}, 20)) return std::nullopt;
    SceneObject& box = g.object("box_" + row[0]->name());
    return still(g, {row[0], &box, shapes::box_middle(box)});
}

std::optional<Pair> game_4(ShapeGame& g) {
    const auto pieces = shapes::game4_pieces(g);
    const auto row = shapes::game4_row(g);
    const auto at = static_cast<std::size_t>(General::Game_4_Position);
    if (pieces.size() != 3 || !shapes::grown(pieces, 30) || row.size() <= at) return std::nullopt;
    return still(g, {pieces[at - 1], row[at], row[at]->position()});
}

std::optional<Pair> game_6(ShapeGame& g) {
    const auto pieces = shapes::game6_pieces(g);
    if (pieces.size() != 3 || !shapes::grown(pieces, 30)) return std::nullopt;
    // The pattern's copies carry the answer's name too: the piece is the one in the lower row.
    for (SceneObject* p : pieces) {
        if (p->name() != General::Game_6_Current_Shape || !g.exists("question_" + p->name()))
            continue;
        SceneObject& question = g.object("question_" + p->name());
        return still(g, {p, &question, question.position()});
    }
    return std::nullopt;
}

std::optional<Pair> game_7(ShapeGame& g) {
    const auto fruits = shapes::game7_fruits(g);
    if (fruits.size() != 3 || !shapes::grown(fruits, 30)) return std::nullopt;
    return named(g, fruits[0]->name(), "box_" + fruits[0]->name().substr(6));
}

std::optional<Pair> game_11(ShapeGame& g) {
    for (const std::string kind : {"fish_clownfish_1", "fish_tang_1"}) {
        auto pair = named(g, kind, "fish_bowl_" + kind);
        if (pair && !g.engine->tweens().any_running(*pair->target)) return pair;
    }
    return std::nullopt;
}

// A piece of a meal game and the slot it is dropped on, once the slot is open.
std::optional<Pair> on_the_meal(ShapeGame& g, const std::string& piece, const std::string& slot) {
    auto pair = named(g, piece, slot);
    if (!pair || !pk::testing::meal::open(*pair->target) ||
        g.engine->tweens().any_running(*pair->target))
        return std::nullopt;
    return pair;
}

std::optional<Pair> game_5(ShapeGame& g) {
    return named(g, "fruit_" + General::Game_5_Current_Color, "juicer_dispenser");
}
Vec3 glass(ShapeGame& g) {
    return g.object("glass").local_position();
}

std::optional<Pair> first_slot(ShapeGame& g) {
    return on_the_meal(g, "meal_ingredient_temp_1_1", "meal_ingredient_1_1");
}
std::optional<Pair> tomato(ShapeGame& g) {
    return on_the_meal(g, "pizza_tomatoe", "pizza_tomatoe_1");
}
std::optional<Pair> twins(ShapeGame& g) {
    return named(g, "moving_shape_1", "static_shape_1");
}

constexpr auto kStays = AfterMatch::StaysPut;
constexpr auto kHome = AfterMatch::FliesHome;

// Columns: component, scene, finder, after a match, flies home when let go unmatched, follows
// when matched, hides the hint hand, a drag away from every target, homes the game moves.
// clang-format off
const PieceCase kPieces[] = {
    {"Game_1_Shape_Script", "Game_1_Scene", game_1, AfterMatch::NeverMatched, false, false, false, {120, -60}},
    {"Game_2_Shape_Script", "Game_2_Scene", game_2, kStays, true, false, true, {0, 120}},
    {"Game_3_Shape_Script", "Game_3_Scene", game_3, kHome, true, false, false, {0, 80}},
    {"Game_4_Shape_Script", "Game_4_Scene", game_4, kHome, true, false, true, {60, -40}},
    {"Game_5_Button_Script", "Game_5_Scene", game_5, kHome, true, true, true, {0, 60}, nullptr, glass},
    {"Game_6_Shape_Script", "Game_6_Scene", game_6, kHome, true, false, false, {60, -40}},
    {"Game_7_Shape_Script", "Game_7_Scene", game_7, kHome, true, false, false, {0, 80}},
    {"Cooking_Template_Ingredient_Script", "Game_8_Scene", first_slot, kStays, true, false, false, {-100, 0}},
    {"Pizza_Template_Ingredient_Script", "Game_13_Scene", first_slot, kStays, true, false, false, {-100, 0}},
    {"Game_12_Ingredient_Script", "Game_12_Scene", tomato, kStays, true, false, false, {-100, 0}},
    {"Game_15_Ingredient_Script", "Game_15_Scene", first_slot, kStays, true, false, false, {-100, 0}},
    {"Game_11_Fish_Script", "Game_11_Scene", game_11, kStays, true, false, false, {0, 80}},
    {"Match3_Shape_Script", "Game_14_Scene", twins, kHome, true, false, false, {0, 80}},
};
// clang-format on

// A later round (no intro shot), from the moment the piece and its target have come in and
// the piece stands still.
class Piece : public ::testing::TestWithParam<PieceCase> {
protected:
    void SetUp() override { take(); }

    void take() {
        General::Played = 1;
        g.load(GetParam().scene);
        pair = {nullptr, nullptr, {}};
        while (g.scene_time() < 20) {
            g.frame();
            const auto found = GetParam().find(g);
            if (!found) continue;
            pair = *found;
            break;
        }
        ASSERT_NE(pair.piece, nullptr) << "the piece never came in";
        piece = pair.piece->ref();
        home = GetParam().home ? GetParam().home(g) : pair.piece->local_position();
    }

    SceneObject& p() { return *piece; }
    Vec2 at() { return g.screen_of(*piece); }

    // Checks the flight from `from` (local) to `to` over 0.8 s, easeInOutBack, that began in
    // the frame of the release.
    void expect_flight(Vec3 from, Vec3 to) {
        const float eased = pk::ease(pk::Ease::InOutBack, 12.0f / 48.0f);
        g.frames(12);
        EXPECT_NEAR(p().local_position().x, from.x + (to.x - from.x) * eased, 1e-2);
        EXPECT_NEAR(p().local_position().y, from.y + (to.y - from.y) * eased, 1e-2);
        g.frames(35);
        if (from != to) {
            EXPECT_NE(p().local_position(), to) << "home only at 0.8 s";
        }
        g.frame();
        EXPECT_NEAR(p().local_position().x, to.x, 1e-3);
        EXPECT_NEAR(p().local_position().y, to.y, 1e-3);
    }

    ShapeGame g;
    Pair pair{nullptr, nullptr, {}};
    pk::ObjectRef piece;
    Vec3 home{};
};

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

TEST_P(FlyingPiece, CaughtOnItsWayHomeItLandsFirstThenKeepsToTheFinger) {
    const PieceCase& c = GetParam();
    const Vec2 touch = at();
    finger(g, K::PressAt, touch);
    slide(g, touch, {touch.x + 2 * c.away.x, touch.y + 2 * c.away.y}, 5);
    const Vec3 let_go = p().local_position();
    finger(g, K::Release);
    g.frames(17);
    const Vec2 caught = at();
    const Vec2 grip{caught.x + 6, caught.y - 5};
    finger(g, K::PressAt, grip);
    auto on_the_flight = [&](int frames_flown) {
        const float eased = pk::ease(pk::Ease::InOutBack, static_cast<float>(frames_flown) / 48.0f);
        EXPECT_NEAR(p().local_position().x, let_go.x + (home.x - let_go.x) * eased, 1e-2)
            << frames_flown;
        EXPECT_NEAR(p().local_position().y, let_go.y + (home.y - let_go.y) * eased, 1e-2)
            << frames_flown;
    };
    on_the_flight(18);
    const Vec2 away{grip.x + c.away.x, grip.y + c.away.y};
    slide(g, grip, away, 10);
    on_the_flight(28);
    g.frames(20);
    EXPECT_NEAR(p().local_position().x, home.x, 1e-3);
    EXPECT_NEAR(p().local_position().y, home.y, 1e-3);
    g.frame();
    EXPECT_NEAR(at().x, away.x - 6, 0.5);
    EXPECT_NEAR(at().y, away.y + 5, 0.5);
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

std::vector<PieceCase> where(bool (*keep)(const PieceCase&)) {
    std::vector<PieceCase> out;
    for (const PieceCase& c : kPieces)
        if (keep(c)) out.push_back(c);
    return out;
}

std::string component_name(const ::testing::TestParamInfo<PieceCase>& info) {
    return info.param.component;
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
