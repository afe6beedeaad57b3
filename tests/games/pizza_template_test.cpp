// The pizza template on its real scene, the fruit tart (Game_13_Scene): the timings of a
// group, which slots take a piece, the landing with its stretch, fade and splash, the next
// group at once, a tart finished with the toy won before, and a group without a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/layout_rect.h"
#include "games/food/pizza_template/pizza_template_main_script.h"
#include "games/meal_game.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;
namespace meal = pk::testing::meal;

// One frame of the test clock, the margin used to look just before and just after a moment.
constexpr double kFrame = 1.0 / 60.0;

// Slots and pieces are numbered alike from 1: slot_name(2, 1) is "meal_ingredient_2_1" and its
// piece is "meal_ingredient_temp_2_1". The "temp_" part lets a search by prefix find pieces
// without the slots.
std::string slot_name(int group, int n) {
    return "meal_ingredient_" + std::to_string(group) + "_" + std::to_string(n);
}
std::string piece_name(int group, int n) {
    return "meal_ingredient_temp_" + std::to_string(group) + "_" + std::to_string(n);
}

// Waits for all four slots of the group, and passes on whether they opened. A piece dropped before
// that would meet a slot that is still at scale zero.
bool wait_for_slots(ShapeGame& g, int group) {
    std::vector<std::string> slots;
    for (int n = 1; n <= 4; ++n) slots.push_back(slot_name(group, n));
    return meal::wait_until_open(g, slots);
}

// Piece n of the group onto slot n, for every n.
::testing::AssertionResult play_group(ShapeGame& g, int group) {
    if (!wait_for_slots(g, group))
        return ::testing::AssertionFailure() << "the slots of group " << group << " never opened";
    // Each landing is checked before the next piece is taken, so a failure names the first piece
    // that went wrong. The groups have to be played in order, because a group's slots stay shut
    // until the one before it is full.
    for (int n = 1; n <= 4; ++n) {
        pk::SceneObject& piece = g.object(piece_name(group, n));
        meal::drop_on(g, piece, g.object(slot_name(group, n)));
        if (!meal::landed_on(piece, g.object(slot_name(group, n))))
            return ::testing::AssertionFailure() << piece.name() << " did not land";
    }
    return ::testing::AssertionSuccess();
}

// A fresh game for each test, with the tart scene just loaded and no frame run by the fixture
// itself.
class TartTest : public ::testing::Test {
protected:
    void SetUp() override { g.load("Game_13_Scene"); }
    ShapeGame g;
};

TEST_F(TartTest, AGroupPopsInItsColumnOfPiecesAndItsSlotsTwoSecondsLater) {
    g.frame();
    for (pk::SceneObject* slot : g.object("Meal").children())
        EXPECT_EQ(slot->local_scale().x, 0.0f) << slot->name();
    // The prefix matches pieces of any group, so a count of four also shows that no later group
    // has been laid out yet.
    const auto column = meal::pieces(g, "meal_ingredient_temp_");
    ASSERT_EQ(column.size(), 4u);
    for (int n = 1; n <= 4; ++n) {
        pk::SceneObject& piece = *column[n - 1];
        EXPECT_EQ(piece.name(), piece_name(1, n));
        EXPECT_EQ(piece.get<pk::Sprite>().picture, "objects/kiwi_slice");
        const pk::Vec2 at = piece.get<pk::LayoutRect>().anchored_position();
        EXPECT_NEAR(at.x, -90, 1e-3);
        // The column goes down in steps of 130 from -100 for piece 1 to -490 for piece 4.
        EXPECT_NEAR(at.y, 30 - 130 * n, 1e-3) << "piece " << n;
        // Looks one frame before the pop and one frame after it: for piece 2 that is 0.583 s,
        // still at scale zero, and 0.617 s, already growing. Scene time only runs forward, so the
        // checks have to follow the order of the pops.
        g.run_until(0.3 * n - kFrame);
        EXPECT_EQ(piece.local_scale().x, 0.0f) << "piece " << n << " at " << g.scene_time();
        g.frames(2);
        EXPECT_GT(piece.local_scale().x, 0.0f) << "piece " << n << " at " << g.scene_time();
    }
    for (int n = 1; n <= 4; ++n) {
        pk::SceneObject& slot = g.object(slot_name(1, n));
        // The same look around each slot's pop, from 2.3 s for slot 1 to 3.2 s for slot 4. The
        // last piece pops at 1.2 s, so this loop can safely come second.
        g.run_until(0.3 * n + 2 - kFrame);
        EXPECT_EQ(slot.local_scale().x, 0.0f) << "slot " << n << " at " << g.scene_time();
        g.frames(2);
        EXPECT_GT(slot.local_scale().x, 0.0f) << "slot " << n << " at " << g.scene_time();
    }
    // 0.6 s after the last slot's pop, when the growing is over and the full sizes can be compared
    // exactly.
    g.run_until(3.8);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FLOAT_EQ(g.object(piece_name(1, n)).local_scale().y, 45);
        EXPECT_FLOAT_EQ(g.object(slot_name(1, n)).local_scale().y, 0.4f);
        EXPECT_EQ(g.object(slot_name(2, n)).local_scale().x, 0.0f) << "the next group waits";
    }
    // The scale checks place a pop only to within a frame or so; the recorded sound times pin it
    // to a millisecond. Pieces and slots use different clips, which keeps the two series apart.
    std::vector<double> piece_pops, slot_pops;
    for (const auto& s : g.sounds_started()) {
        if (s.clip == "sounds/fx_pop_3") piece_pops.push_back(s.scene_time);
        if (s.clip == "sounds/fx_pop_1") slot_pops.push_back(s.scene_time);
    }
    ASSERT_EQ(piece_pops.size(), 4u);
    ASSERT_EQ(slot_pops.size(), 4u);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_NEAR(piece_pops[n - 1], 0.3 * n, 1e-3);
        EXPECT_NEAR(slot_pops[n - 1], 0.3 * n + 2, 1e-3);
    }
    EXPECT_EQ(g.fault_text(), "");
}

TEST_F(TartTest, AnyFreeSlotOfTheGroupTakesAnyOfItsPiecesTurnedAsTheSlotIs) {
    ASSERT_TRUE(wait_for_slots(g, 1));
    // Crossed pairs; slots 2 and 3 lie at an angle (15 and -10 degrees).
    const std::pair<int, int> pairs[] = {{1, 3}, {4, 2}, {2, 1}, {3, 4}};
    // The pairs use each piece and each slot once, so the loop also fills the group.
    for (const auto& [piece_n, slot_n] : pairs) {
        pk::SceneObject& piece = g.object(piece_name(1, piece_n));
        pk::SceneObject& slot = g.object(slot_name(1, slot_n));
        meal::drop_on(g, piece, slot);
        EXPECT_TRUE(meal::landed_on(piece, slot)) << "piece " << piece_n << " on slot " << slot_n;
        EXPECT_FALSE(slot.get<pk::CircleCollider>().enabled);
    }
    // Piece 4 went to slot 2 and piece 1 to slot 3, so the angles show that a piece takes its turn
    // from the slot and not from its own number.
    EXPECT_NEAR(g.object(piece_name(1, 4)).rotation(), 15, 1e-3);
    EXPECT_NEAR(g.object(piece_name(1, 1)).rotation(), -10, 1e-3);
    // A flight home would be over within this second, so a piece still on its slot has really been
    // kept there.
    g.run_until(g.scene_time() + 1);
    for (const auto& [piece_n, slot_n] : pairs)
        EXPECT_TRUE(
            meal::landed_on(g.object(piece_name(1, piece_n)), g.object(slot_name(1, slot_n))))
            << "stays placed";
    // Four placed pieces make one round, not four.
    EXPECT_EQ(General::Played, 1);
}

// A drop that must be refused. The preparation runs once the slots of group 1 are open, and has to
// leave piece 2 free, since that is the piece the test drags.
struct Refusal {
    const char* what;
    // Makes the target of the drop of piece 2 and returns its name.
    std::string (*prepare)(ShapeGame&);
};

// Found by GoogleTest through the argument's type, so a failure prints the description instead of
// raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.what;
}

// TartTest is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second ::testing::Test base.
class TartRefusalTest : public TartTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TartRefusalTest, TheDropDoesNothingAndThePieceStaysInTheFingersHandAndFliesHome) {
    ASSERT_TRUE(wait_for_slots(g, 1));
    const std::string target = GetParam().prepare(g);
    pk::SceneObject& piece = g.object(piece_name(1, 2));
    auto& main = g.object("_GameMainController").get<pk::games::Pizza_Template_Main_Script>();
    // Read after the preparation, which may itself place a piece and make a splash; only what the
    // refused drop adds is to be counted.
    const int placed = main.Current_Ingredient_Hit_Count, splashes = meal::splashes(g);
    const pk::Vec2 start = g.screen_of(piece);
    meal::drag_onto(g, piece, g.object(target));
    EXPECT_EQ(main.Current_Ingredient_Hit_Count, placed);
    EXPECT_EQ(meal::splashes(g), splashes);
    // Still in the hand: the piece follows the finger back to the column (its flight home
    // from the tart would cross free slots, which take it on the way).
    const pk::Vec2 near_home = start + pk::Vec2{0, 20};
    // The finger lets go 20 pixels off the start, so reaching the exact home below shows that the
    // piece flew there and was not merely left where it was released.
    g.move(near_home);
    g.frames(2);
    EXPECT_NEAR(g.screen_of(piece).x, near_home.x, 0.5f);
    g.release();
    g.run_until(g.scene_time() + 0.9);
    const pk::Vec2 home = piece.get<pk::LayoutRect>().anchored_position();
    EXPECT_NEAR(home.x, -90, 1e-2);
    // Piece 2's place in the column: 30 - 130 * 2 = -230.
    EXPECT_NEAR(home.y, -230, 1e-2);
    EXPECT_EQ(main.Current_Ingredient_Hit_Count, placed);
}

INSTANTIATE_TEST_SUITE_P(
    PizzaTemplate, TartRefusalTest,
    ::testing::Values(Refusal{"a slot of the next group, shown for the test",
                              [](ShapeGame& g) {
                                  // Gives the slot the size of an open one while group 1 is still
                                  // being played, so that its being shut is not what turns the
                                  // piece away.
                                  g.object(slot_name(2, 1)).set_local_scale({0.4f, 0.4f, 1});
                                  return slot_name(2, 1);
                              }},
                      Refusal{"a slot already filled",
                              [](ShapeGame& g) {
                                  // Filled by a real drop of piece 1, so the slot is in the state
                                  // that play leaves it in.
                                  meal::drop_on(g, g.object(piece_name(1, 1)),
                                                g.object(slot_name(1, 1)));
                                  return slot_name(1, 1);
                              }},
                      Refusal{"another piece", [](ShapeGame&) { return piece_name(1, 3); }}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(TartTest, APieceLetGoBesideTheTartLandsOnAFreeSlotOnItsWayHomeAndStaysThere) {
    ASSERT_TRUE(wait_for_slots(g, 1));
    pk::SceneObject& piece = g.object(piece_name(1, 1));
    pk::SceneObject& slot = g.object(slot_name(1, 1));  // on the tart's right, level with the home
    g.press(g.screen_of(piece));
    g.frame();
    // 110 pixels to the right of the slot, between it and the column, so the straight flight home
    // does not start on the slot. The check of the collider before the release shows that the drag
    // alone has not filled it.
    g.move(g.screen_of(slot) + pk::Vec2{110, 0});
    g.frames(4);
    EXPECT_TRUE(slot.get<pk::CircleCollider>().enabled) << "beside the slot, not on it";
    g.release();
    // Long enough for the whole flight and the stretch after a landing. Had the flight gone on
    // after the landing, the piece would be back in the column by now.
    g.run_until(g.scene_time() + 1.5);
    EXPECT_TRUE(meal::landed_on(piece, slot));
    EXPECT_FLOAT_EQ(piece.local_scale().y, 45);
}

TEST_F(TartTest, ALandedPieceStretchesAndSettlesWhileItsSlotFadesAndItsSplashStaysAtTheSlot) {
    ASSERT_TRUE(wait_for_slots(g, 1));
    pk::SceneObject& piece = g.object(piece_name(1, 1));
    pk::SceneObject& slot = g.object(slot_name(1, 1));
    meal::drag_onto(g, piece, slot);
    ASSERT_TRUE(meal::landed_on(piece, slot));
    const double landed = g.scene_time();
    const auto splashes = meal::pieces(g, "PrefabSplashFx");
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_NEAR(splashes[0]->position().x, slot.position().x, 1e-3);
    EXPECT_NEAR(splashes[0]->position().y, slot.position().y, 1e-3);
    EXPECT_FLOAT_EQ(splashes[0]->local_scale().x, 0.6f);
    float tallest = 0;
    // The small allowance keeps rounding in the summed frame times from adding a frame. The height
    // is read in each frame because the peak, 45 * 1.3 = 58.5, lies between two rests; the
    // tolerance of 0.5 covers a peak that falls between frames.
    while (g.scene_time() < landed + 0.4 - 1e-6) {
        g.frame();
        tallest = std::max(tallest, piece.local_scale().y);
        EXPECT_FLOAT_EQ(piece.local_scale().x, 45) << "only y stretches";
    }
    EXPECT_NEAR(tallest, 45 * 1.3f, 0.5f);
    EXPECT_EQ(slot.get<pk::Sprite>().colour.a, 0.0f) << "faded in 0.2 s";
    g.run_until(landed + 0.95);
    EXPECT_FLOAT_EQ(piece.local_scale().y, 45);
    const auto sounds = g.sounds_started();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [&](const pk::testing::SoundStart& s) {
        // The slots opened with the same clip, so the time is what tells the landing's pop from
        // theirs.
        return s.clip == "sounds/fx_pop_1" && std::abs(s.scene_time - landed) < 2 * kFrame + 1e-6;
    })) << "the landing pops";
}

TEST_F(TartTest, TheLastPieceOfAGroupCountsARoundAndTheNextGroupPopsInWhileItStillBounces) {
    ASSERT_TRUE(wait_for_slots(g, 1));
    for (int n = 1; n <= 3; ++n)
        meal::drop_on(g, g.object(piece_name(1, n)), g.object(slot_name(1, n)));
    EXPECT_EQ(General::Played, 0);
    pk::SceneObject& last = g.object(piece_name(1, 4));
    // The finger stays down here, so the round, the splashes and the next group are seen to follow
    // from the landing and not from the release.
    meal::drag_onto(g, last, g.object(slot_name(1, 4)));
    ASSERT_TRUE(meal::landed_on(last, g.object(slot_name(1, 4))));
    EXPECT_EQ(General::Played, 1);
    EXPECT_EQ(g.object("played_1").get<pk::Sprite>().colour, (pk::Colour{1, 1, 1, 1}));
    EXPECT_EQ(meal::splashes(g), 4) << "one splash per placed piece";
    const auto next = meal::pieces(g, "meal_ingredient_temp_2_");
    ASSERT_EQ(next.size(), 4u);
    EXPECT_EQ(next[0]->get<pk::Sprite>().picture, "objects/raspberry");
    // A moment when both hold: the next group's first piece pops 0.3 s after the landing, and the
    // last piece has not yet settled from its stretch.
    g.run_until(g.scene_time() + 0.35);
    EXPECT_GT(next[0]->local_scale().x, 0.0f) << "the next group pops in at once";
    EXPECT_GT(last.local_scale().y, 45.0f) << "while the last piece is still stretched";
    EXPECT_EQ(g.object(slot_name(1, 4)).get<pk::Sprite>().colour.a, 0.0f);
}

TEST_F(TartTest, WithTheToyWonBeforeTheFinishedTartStaysAndNothingMoreComes) {
    // The fixture has already loaded the scene without this setting, so it is loaded again for the
    // game to start with the toy won.
    g.engine->settings().set_int("RewardToyList_13", 1);
    ASSERT_TRUE(g.engine->load_scene_now("Game_13_Scene"));
    for (int group = 1; group <= 4; ++group) ASSERT_TRUE(play_group(g, group)) << "group " << group;
    const double finished = g.scene_time();
    g.run_until(finished + 6);
    // Four groups of four: the placed pieces are all still there and no further group was laid
    // out.
    EXPECT_EQ(meal::pieces(g, "meal_ingredient_temp_").size(), 16u);
    EXPECT_EQ(g.engine->active_scene(), "Game_13_Scene");
    for (const auto& s : g.sounds_started()) {
        EXPECT_NE(s.clip, "sounds/fx_magic_1") << "the counter does not react";
        // The last landing makes a pop of its own, which may be stamped up to a frame after the
        // finish; a later one would mean that something more popped in.
        EXPECT_FALSE(s.scene_time > finished + kFrame && s.clip.rfind("sounds/fx_pop", 0) == 0)
            << s.clip << " at " << s.scene_time;
    }
    EXPECT_EQ(g.fault_text(), "");
}

TEST(PizzaTemplate, AGroupWithoutAPictureLaysOutOnePieceAsTheTemplateDrawsItAndStops) {
    ShapeGame g;
    g.load("Game_13_Scene");
    // Cut to a single name before any frame is played, so group 1 has its picture and group 2
    // finds none.
    g.object("_GameMainController").get<pk::games::Pizza_Template_Main_Script>().IngredientsName = {
        "kiwi_slice"};
    ASSERT_TRUE(play_group(g, 1));
    const auto next = meal::pieces(g, "meal_ingredient_temp_2_");
    // The fault comes while the first piece is being set up, so the other three are never made.
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0]->get<pk::Sprite>().picture, "objects/kiwi_slice")
        << "the template's own picture";
    // Well past the 2.3 s at which the first slot of a group otherwise opens, so a slot still at
    // scale zero is not just late.
    g.run_until(g.scene_time() + 4);
    EXPECT_GT(next[0]->local_scale().x, 0.0f);
    EXPECT_EQ(g.object(slot_name(2, 1)).local_scale().x, 0.0f);
    EXPECT_NE(g.fault_text().find("Pizza_Template_Ingredient_Script"), std::string::npos)
        << g.fault_text();
}

}  // namespace
