// Game 12 on its real scene: the toppings in their fixed order, each matched to its own
// spots by name, the mushroom's small face, the sixteenth piece, and a fresh start with
// tomato on every visit.
#include <gtest/gtest.h>

#include "engine/layout_rect.h"
#include "games/food/game_12/game_12_script.h"
#include "games/meal_game.h"

namespace {

using pk::games::Game_12_Script;
using pk::shell::General;
using pk::testing::ShapeGame;
namespace meal = pk::testing::meal;

// Takes the topping's name from the game script, so pieces and spots are looked up by the same
// names that the game uses.
std::string spot(int topping, int n) {
    return Game_12_Script::topping_name(topping) + "_" + std::to_string(n);
}

// The four pieces of the topping that are laid out last, in column order.
std::vector<pk::SceneObject*> column(ShapeGame& g, int topping) {
    std::vector<pk::SceneObject*> out;
    // The name must match exactly, which leaves out anything with a suffix, such as a spot ending
    // in "_1".
    for (pk::SceneObject* p : meal::pieces(g, Game_12_Script::topping_name(topping)))
        if (p->name() == Game_12_Script::topping_name(topping)) out.push_back(p);
    // Keeps the last four when there are more. With fewer than four the short list is returned as
    // it is, so callers check the size before they index it.
    if (out.size() > 4) out.erase(out.begin(), out.end() - 4);
    return out;
}

// All four spots have to be open, not just the first, because the caller may drop on any of them
// next.
bool wait_for_spots(ShapeGame& g, int topping) {
    std::vector<std::string> spots;
    for (int n = 1; n <= 4; ++n) spots.push_back(spot(topping, n));
    return meal::wait_until_open(g, spots);
}

::testing::AssertionResult play_topping(ShapeGame& g, int topping, int pieces = 4) {
    // The topping has to be the one whose turn it is, or its spots do not open and the result is a
    // failure. Passing fewer than four pieces leaves the topping unfinished, for a test that wants
    // to place the last one itself.
    if (!wait_for_spots(g, topping))
        return ::testing::AssertionFailure() << "no spots for topping " << topping;
    // The pieces are collected once, before the first drop, so that piece n keeps its index while
    // the others move to the pizza.
    const auto pieces_now = column(g, topping);
    if (pieces_now.size() != 4u)
        return ::testing::AssertionFailure()
               << pieces_now.size() << " pieces of topping " << topping;
    for (int n = 1; n <= pieces; ++n)
        meal::drop_on(g, *pieces_now[n - 1], g.object(spot(topping, n)));
    return ::testing::AssertionSuccess();
}

class Pizza : public ::testing::Test {
protected:
    void SetUp() override { g.load("Game_12_Scene"); }
    ShapeGame g;
};

TEST_F(Pizza, TomatoPepperoniBasilAndMushroomComeInTurnAndOnlyTheMushroomsFaceIsHalved) {
    const char* const pictures[] = {"objects/pizza_tomatoe", "objects/pizza_pepperoni",
                                    "objects/pizza_basil", "objects/pizza_mushroom"};
    for (int topping = 1; topping <= 4; ++topping) {
        ASSERT_TRUE(wait_for_spots(g, topping)) << topping;
        // A scale of zero is how a waiting spot stays hidden, so the later toppings must not show
        // before their turn.
        for (int later = topping + 1; later <= 4; ++later)
            EXPECT_EQ(g.object(spot(later, 1)).local_scale().x, 0.0f)
                << "topping " << later << " waits";
        // These pointers are used again after the topping is played: the pieces stay on the pizza
        // and are checked against their spots there.
        const auto pieces = column(g, topping);
        ASSERT_EQ(pieces.size(), 4u);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(pieces[n - 1]->get<pk::Sprite>().picture, pictures[topping - 1]);
            // The column runs down in steps of 130: -100, -230, -360 and -490.
            EXPECT_NEAR(pieces[n - 1]->get<pk::LayoutRect>().anchored_position().y, 30 - 130 * n,
                        1e-3);
            EXPECT_FLOAT_EQ(pieces[n - 1]->child("kawaii_faces_2")->local_scale().x,
                            topping == 4 ? 0.5f : 0.6f)
                << pieces[n - 1]->name();
        }
        ASSERT_TRUE(play_topping(g, topping));
        // Each finished topping counts as one round, so Played equals the number of the topping
        // just completed.
        EXPECT_EQ(General::Played, topping);
        for (int n = 1; n <= 4; ++n)
            EXPECT_TRUE(meal::landed_on(*pieces[n - 1], g.object(spot(topping, n))));
    }
    EXPECT_EQ(g.fault_text(), "");
}

// A case sets the stage in prepare and returns the name of the object to drop on. Lambdas without
// captures convert to this plain function pointer.
struct WrongSpot {
    const char* what;
    std::string (*prepare)(ShapeGame&);
};

void PrintTo(const WrongSpot& w, std::ostream* os) {
    *os << w.what;
}

class PizzaWrongSpotTest : public Pizza, public ::testing::WithParamInterface<WrongSpot> {};

TEST_P(PizzaWrongSpotTest, ATomatoThereDoesNothingAndFliesHome) {
    ASSERT_TRUE(wait_for_spots(g, 1));
    // This has to run before the counts below are read, since one of the cases places a tomato and
    // so changes both the pieces placed and the splashes.
    const std::string target = GetParam().prepare(g);
    // The second tomato is used because the filled spot case has already spent the first.
    pk::SceneObject& tomato = *column(g, 1)[1];
    const pk::Vec2 start = g.screen_of(tomato);
    const int splashes = meal::splashes(g), placed = General::Game_12_Current_Ingredient_Count;
    meal::drag_onto(g, tomato, g.object(target));
    // Checked before the release, so a piece wrongly taken while held would show here.
    EXPECT_EQ(General::Game_12_Current_Ingredient_Count, placed);
    EXPECT_EQ(meal::splashes(g), splashes);
    // Back to the column by hand: the flight home from the pizza would cross free spots.
    g.move(start + pk::Vec2{0, 20});
    g.frames(2);
    g.release();
    g.run_until(g.scene_time() + 0.9);
    // The second place in the column is 30 - 130 * 2 = -230.
    EXPECT_NEAR(tomato.get<pk::LayoutRect>().anchored_position().y, -230, 1e-2);
    EXPECT_EQ(General::Game_12_Current_Ingredient_Count, placed);
}

INSTANTIATE_TEST_SUITE_P(
    Game12, PizzaWrongSpotTest,
    ::testing::Values(WrongSpot{"a pepperoni spot, shown for the test",
                                [](ShapeGame& g) {
                                    // Pepperoni spots are still at scale zero during the tomato
                                    // round; giving this one a size puts it in reach, so the
                                    // refusal rests on the wrong topping and not on a hidden spot.
                                    g.object(spot(2, 1)).set_local_scale({0.4f, 0.4f, 1});
                                    return spot(2, 1);
                                }},
                      WrongSpot{"a tomato spot already filled",
                                [](ShapeGame& g) {
                                    // Tomato 1 fills spot 1 in the ordinary way, which leaves the
                                    // right topping over a spot that is no longer free.
                                    meal::drop_on(g, *column(g, 1)[0], g.object(spot(1, 1)));
                                    return spot(1, 1);
                                }}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(Pizza, TheSixteenthPieceBouncesFadesItsSpotAndSplashesButNothingMoreComes) {
    // Three full toppings make 12 pieces and three mushrooms make 15, so the next drop is the
    // sixteenth.
    for (int topping = 1; topping <= 3; ++topping) ASSERT_TRUE(play_topping(g, topping)) << topping;
    ASSERT_TRUE(play_topping(g, 4, 3));
    pk::SceneObject& last = *column(g, 4)[3];
    pk::SceneObject& last_spot = g.object(spot(4, 4));
    // The mushroom is used while the pointer is still down; the release comes later, after the
    // immediate effects are checked.
    meal::drag_onto(g, last, last_spot);
    ASSERT_FALSE(last_spot.get<pk::CircleCollider>().enabled) << "the mushroom landed";
    // The counter moves one past the four toppings and the piece count returns to zero, yet no
    // fifth column is laid out.
    EXPECT_EQ(General::Game_12_Current_Ingredient, 5);
    EXPECT_EQ(General::Game_12_Current_Ingredient_Count, 0);
    EXPECT_EQ(meal::pieces(g, "pizza_").size(), 16u) << "no piece after the sixteenth";
    const auto splashes = meal::pieces(g, "PrefabSplashFx");
    ASSERT_FALSE(splashes.empty());
    // The newest splash is the last in the list and must sit on the spot just filled, not on an
    // earlier one.
    EXPECT_NEAR(splashes.back()->position().x, last_spot.position().x, 1e-3);
    EXPECT_NEAR(splashes.back()->position().y, last_spot.position().y, 1e-3);
    g.release();
    g.run_until(g.scene_time() + 0.3);
    // The resting height is 45, so a value over 50 at 0.3 s catches the bounce midway; by 1 s it
    // has settled back.
    EXPECT_GT(last.local_scale().y, 50.0f) << "stretched";
    EXPECT_EQ(last_spot.get<pk::Sprite>().colour.a, 0.0f);
    g.run_until(g.scene_time() + 0.7);
    EXPECT_FLOAT_EQ(last.local_scale().y, 45);
    EXPECT_TRUE(meal::landed_on(last, last_spot));
    // The fourth round won the toy: the play room follows.
    EXPECT_EQ(g.engine->settings().get_int("RewardToyList_12", 0), 1);
    g.run_until(g.scene_time() + 4.5);
    EXPECT_EQ(g.engine->active_scene(), "PlayRoom_Scene");
}

TEST(Game12, EveryVisitStartsAgainWithTomato) {
    ShapeGame g;
    // Stands for a visit left halfway through the third topping. The counters are static, so
    // without a reset on load the game would resume there.
    General::Game_12_Current_Ingredient = 3;
    General::Game_12_Current_Ingredient_Count = 2;
    g.load("Game_12_Scene");
    g.run_until(1);
    EXPECT_EQ(General::Game_12_Current_Ingredient, 1);
    EXPECT_EQ(General::Game_12_Current_Ingredient_Count, 0);
    EXPECT_EQ(column(g, 1).size(), 4u);
    // Basil is the third topping, the one that would be laid out if the old counter had survived.
    EXPECT_TRUE(meal::pieces(g, "pizza_basil").empty());
}

}  // namespace
