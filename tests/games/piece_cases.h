// Every piece component on its real scene, for the tests that play the draggable piece as a
// finger would: a row per component with the piece a finger takes and its target once both
// have come in, what the piece does once matched and let go, and a fixture that loads a later
// round (no intro shot) and waits for them.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/ease.h"
#include "games/game_2_round.h"
#include "games/meal_game.h"
#include "games/shape_rounds.h"

namespace pk::testing::pieces {

using pk::SceneObject;
using pk::Vec2;
using pk::Vec3;
using pk::shell::General;
using pk::testing::ShapeGame;
using K = pk::app::ScriptCommand::Kind;
namespace shapes = pk::testing::shapes;

// What a finger does, as a script line does it ("finger N ..." for another than the first):
// the command, then one frame.
inline void finger(ShapeGame& g, K kind, Vec2 at = {}, int which = 0) {
    g.driver->run({kind, {}, at.x, at.y, 0, which});
}

// From `from` to `to` in `steps` moves of one frame each, with finger `which`.
inline void slide(ShapeGame& g, Vec2 from, Vec2 to, int steps, int which = 0) {
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        finger(g, K::MoveAt, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, which);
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
    // Where a flight home ends (local), where that is not where the piece came in: the juice
    // bar's taken fruit goes to the glass.
    Vec3 (*home)(ShapeGame&) = nullptr;
    Vec3 (*home_after_match)(ShapeGame&) = nullptr;
};

inline void PrintTo(const PieceCase& c, std::ostream* os) {
    *os << c.component << " on " << c.scene;
}

// The pair once the piece has come in and stands still.
inline std::optional<Pair> still(ShapeGame& g, Pair pair) {
    if (g.engine->tweens().any_running(*pair.piece)) return std::nullopt;
    return pair;
}

inline std::optional<Pair> named(ShapeGame& g, const std::string& piece,
                                 const std::string& target) {
    if (!g.exists(piece) || !g.exists(target)) return std::nullopt;
    SceneObject& t = g.object(target);
    return still(g, {&g.object(piece), &t, t.position()});
}

inline std::optional<Pair> game_1(ShapeGame& g) {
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

inline std::optional<Pair> game_2(ShapeGame& g) {
    SceneObject* shadow = pk::testing::game2::current_shadow(g);
    if (!shadow || shadow->local_scale().x < 30 - 1e-3f) return std::nullopt;
    for (SceneObject* p : pk::testing::game2::pieces(g)) {
        if (p->name() == pk::testing::game2::kind_of_shadow(*shadow))
            return still(g, {p, shadow, shadow->position()});
    }
    return std::nullopt;
}

inline std::optional<Pair> game_3(ShapeGame& g) {
    const auto row = shapes::in_row(g, -100);
    const auto boxes = shapes::game3_boxes(g);
    if (row.size() != 3 || boxes.size() != 3 || !shapes::grown({boxes[2]}, 20)) return std::nullopt;
    SceneObject& box = g.object("box_" + row[0]->name());
    return still(g, {row[0], &box, shapes::box_middle(box)});
}

inline std::optional<Pair> game_4(ShapeGame& g) {
    const auto pieces = shapes::game4_pieces(g);
    const auto row = shapes::game4_row(g);
    const auto at = static_cast<std::size_t>(General::Game_4_Position);
    if (pieces.size() != 3 || !shapes::grown(pieces, 30) || row.size() <= at) return std::nullopt;
    return still(g, {pieces[at - 1], row[at], row[at]->position()});
}

inline std::optional<Pair> game_6(ShapeGame& g) {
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

inline std::optional<Pair> game_7(ShapeGame& g) {
    const auto fruits = shapes::game7_fruits(g);
    if (fruits.size() != 3 || !shapes::grown(fruits, 30)) return std::nullopt;
    return named(g, fruits[0]->name(), "box_" + fruits[0]->name().substr(6));
}

inline std::optional<Pair> game_11(ShapeGame& g) {
    for (const std::string kind : {"fish_clownfish_1", "fish_tang_1"}) {
        auto pair = named(g, kind, "fish_bowl_" + kind);
        if (pair && !g.engine->tweens().any_running(*pair->target)) return pair;
    }
    return std::nullopt;
}

// A piece of a meal game and the slot it is dropped on, once the slot is open.
inline std::optional<Pair> on_the_meal(ShapeGame& g, const std::string& piece,
                                       const std::string& slot) {
    auto pair = named(g, piece, slot);
    if (!pair || !pk::testing::meal::open(*pair->target) ||
        g.engine->tweens().any_running(*pair->target))
        return std::nullopt;
    return pair;
}

inline std::optional<Pair> game_5(ShapeGame& g) {
    return named(g, "fruit_" + General::Game_5_Current_Color, "juicer_dispenser");
}
inline Vec3 glass(ShapeGame& g) {
    return g.object("glass").local_position();
}

inline std::optional<Pair> first_slot(ShapeGame& g) {
    return on_the_meal(g, "meal_ingredient_temp_1_1", "meal_ingredient_1_1");
}
inline std::optional<Pair> tomato(ShapeGame& g) {
    return on_the_meal(g, "pizza_tomatoe", "pizza_tomatoe_1");
}

inline std::optional<Pair> twins(ShapeGame& g) {
    return named(g, "moving_shape_1", "static_shape_1");
}

inline constexpr auto kStays = AfterMatch::StaysPut;
inline constexpr auto kHome = AfterMatch::FliesHome;

// Columns: component, scene, finder, after a match, flies home when let go unmatched, follows
// when matched, hides the hint hand, a drag away from every target, homes the game moves.
// clang-format off
inline const PieceCase kPieces[] = {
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

inline std::vector<PieceCase> where(bool (*keep)(const PieceCase&)) {
    std::vector<PieceCase> out;
    for (const PieceCase& c : kPieces)
        if (keep(c)) out.push_back(c);
    return out;
}

inline std::string component_name(const ::testing::TestParamInfo<PieceCase>& info) {
    return info.param.component;
}

}  // namespace pk::testing::pieces
