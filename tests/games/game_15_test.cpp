// Game 15 on its real scene: the layers' timings, the slots that look like shadows until a
// piece fills them, a round every second layer, each piece's home in its place in the column,
// drops that do nothing, and the end of a burger whose toy was won before.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation_player.h"
#include "engine/layout_rect.h"
#include "games/food/game_15/game_15_ingredient_script.h"
#include "games/meal_game.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;
namespace meal = pk::testing::meal;

// One step at 60 frames a second, the margin used around each expected moment.
constexpr double kFrame = 1.0 / 60.0;
// Pieces in each layer, indexed by layer number from 1 to 8; entry 0 is only padding. Layer 1 has
// three pieces and layer 2 has one, 14 in the whole burger.
constexpr int kQuantity[] = {0, 3, 1, 2, 1, 3, 2, 1, 1};

// Slots and pieces share the same numbers and differ only in "temp_": the piece
// "meal_ingredient_temp_4_1" belongs in the slot "meal_ingredient_4_1".
std::string slot_name(int layer, int n) {
    return "meal_ingredient_" + std::to_string(layer) + "_" + std::to_string(n);
}
std::string piece_name(int layer, int n) {
    return "meal_ingredient_temp_" + std::to_string(layer) + "_" + std::to_string(n);
}

// The layer's slots have popped in (their pieces, popping in first, have grown by then).
bool wait_for_slots(ShapeGame& g, int layer) {
    std::vector<std::string> slots;
    for (int n = 1; n <= kQuantity[layer]; ++n) slots.push_back(slot_name(layer, n));
    return meal::wait_until_open(g, slots);
}

::testing::AssertionResult play_layer(ShapeGame& g, int layer) {
    // Layers have to be played in order, because a layer's slots open only when its turn comes.
    // Waiting here also covers the pause between two layers.
    if (!wait_for_slots(g, layer))
        return ::testing::AssertionFailure() << "layer " << layer << " never opened";
    for (int n = 1; n <= kQuantity[layer]; ++n) {
        pk::SceneObject& slot = g.object(slot_name(layer, n));
        meal::drop_on(g, g.object(piece_name(layer, n)), slot);
        // A slot switches its collider off when it is filled, so one still enabled means that the
        // drop was not accepted. Stopping here names the slot, where a later wait would only time
        // out.
        if (slot.get<pk::CircleCollider>().enabled)
            return ::testing::AssertionFailure() << slot.name() << " stayed free";
    }
    return ::testing::AssertionSuccess();
}

class Burger : public ::testing::Test {
protected:
    void SetUp() override { g.load("Game_15_Scene"); }
    ShapeGame g;
};

TEST_F(Burger, LayerOneLaysOutThreePicklesAndTheirShadowsHalfASecondLater) {
    g.frame();
    // Every slot of the burger starts hidden at scale zero, those of the first layer included.
    for (pk::SceneObject* slot : g.object("Meal").children())
        EXPECT_EQ(slot->local_scale().x, 0.0f) << slot->name();
    // The three pieces exist from the first frame and are only invisible, so their pictures and
    // places can be checked before they pop in.
    ASSERT_EQ(meal::pieces(g, "meal_ingredient_temp_").size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        pk::SceneObject& piece = g.object(piece_name(1, n));
        EXPECT_EQ(piece.get<pk::Sprite>().picture, "objects/pickle");
        EXPECT_NEAR(piece.get<pk::LayoutRect>().anchored_position().y, 30 - 130 * n, 1e-3);
    }
    // Pieces at 0.3, 0.6, 0.9 s; slots at 0.8, 1.1, 1.4 s: in the order they come.
    const std::pair<double, std::string> pops[] = {{0.3, piece_name(1, 1)}, {0.6, piece_name(1, 2)},
                                                   {0.8, slot_name(1, 1)},  {0.9, piece_name(1, 3)},
                                                   {1.1, slot_name(1, 2)},  {1.4, slot_name(1, 3)}};
    // The list is sorted by time because the scene only runs forward. Pieces and slots overlap:
    // slot 1 at 0.8 s comes before piece 3 at 0.9 s.
    for (const auto& [at, name] : pops) {
        g.run_until(at - kFrame);
        EXPECT_EQ(g.object(name).local_scale().x, 0.0f) << name << " at " << g.scene_time();
        g.frames(2);
        EXPECT_GT(g.object(name).local_scale().x, 0.0f) << name << " at " << g.scene_time();
    }
    // The last slot pops at 1.4 s, so at 2 s the growth is over and the scales can be compared
    // with their final values.
    g.run_until(2);
    for (int n = 1; n <= 3; ++n) {
        pk::SceneObject& slot = g.object(slot_name(1, n));
        EXPECT_FLOAT_EQ(slot.local_scale().x, 1.0f) << "the scale laid out in the scene";
        EXPECT_FLOAT_EQ(slot.local_scale().y, 0.45f);
        const pk::Colour shadow = slot.get<pk::Sprite>().colour;
        EXPECT_LT(shadow.r, 0.5f) << "a dark shadow until it is filled";
        EXPECT_LT(shadow.a, 1.0f);
    }
    // The second layer stays hidden for as long as the first is unfilled.
    EXPECT_EQ(g.object(slot_name(2, 1)).local_scale().x, 0.0f);
    // The clip separates the pops of pieces from those of slots. Slot n follows piece n by half a
    // second: 0.8, 1.1 and 1.4 s.
    std::vector<double> piece_pops, slot_pops;
    for (const auto& s : g.sounds_started()) {
        if (s.clip == "sounds/fx_pop_3") piece_pops.push_back(s.scene_time);
        if (s.clip == "sounds/fx_pop_1") slot_pops.push_back(s.scene_time);
    }
    ASSERT_EQ(piece_pops.size(), 3u);
    ASSERT_EQ(slot_pops.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_NEAR(piece_pops[n - 1], 0.3 * n, 1e-3);
        EXPECT_NEAR(slot_pops[n - 1], 0.3 * n + 0.5, 1e-3);
    }
}

TEST_F(Burger, AUsedPieceVanishesItsSlotTurnsToFullColourWithABounceAndASplash) {
    ASSERT_TRUE(wait_for_slots(g, 1));
    pk::SceneObject& piece = g.object(piece_name(1, 2));
    pk::SceneObject& slot = g.object(slot_name(1, 2));
    // The piece is used as it reaches the slot, with the pointer still down, so the checks that
    // follow see the moment of use.
    meal::drag_onto(g, piece, slot);
    ASSERT_FALSE(slot.get<pk::CircleCollider>().enabled);
    const double used = g.scene_time();
    EXPECT_EQ(piece.local_scale().x, 0.0f) << "invisible at once";
    EXPECT_EQ(slot.get<pk::Sprite>().colour, (pk::Colour{1, 1, 1, 1}));
    // The bounce has already begun by the time this is read, hence the wide tolerance.
    EXPECT_NEAR(slot.local_scale().y, 0.7f, 0.05f) << "squashed from y 0.7";
    const auto splashes = meal::pieces(g, "PrefabSplashFx");
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_NEAR(splashes[0]->position().x, slot.position().x, 1e-3);
    EXPECT_NEAR(splashes[0]->position().y, slot.position().y, 1e-3);
    const auto sounds = g.sounds_started();
    // The same clip also plays when a slot pops in, so the start time has to match the moment of
    // use as well.
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [&](const pk::testing::SoundStart& s) {
        return s.clip == "sounds/fx_pop_1" && std::abs(s.scene_time - used) < 1e-6;
    }));
    g.release();
    g.run_until(used + 0.55);
    EXPECT_FLOAT_EQ(slot.local_scale().y, 0.45f) << "back to its laid-out scale";
    // The piece is hidden at once but removed only later. Two frames on each side of the five
    // seconds allow for rounding to whole frames.
    g.run_until(used + 5 - 2 * kFrame);
    EXPECT_TRUE(piece.alive());
    g.run_until(used + 5 + 2 * kFrame);
    // Looked up by name and not through the reference, which must not be used once the object is
    // gone.
    EXPECT_FALSE(g.exists(piece_name(1, 2))) << "removed 5 s after its use";
}

TEST_F(Burger, EverySecondLayerCountsARound) {
    ASSERT_TRUE(play_layer(g, 1));
    EXPECT_EQ(General::Played, 0);
    // The round's marker stays half grey and half transparent until the round is counted, then
    // turns to full colour.
    EXPECT_EQ(g.object("played_1").get<pk::Sprite>().colour, (pk::Colour{0.5f, 0.5f, 0.5f, 0.5f}));
    ASSERT_TRUE(play_layer(g, 2));
    EXPECT_EQ(General::Played, 1);
    EXPECT_EQ(g.object("played_1").get<pk::Sprite>().colour, (pk::Colour{1, 1, 1, 1}));
    ASSERT_TRUE(play_layer(g, 3));
    EXPECT_EQ(General::Played, 1);
    // Layer 4's piece is already there when layer 3 is complete, so the next layer is laid out
    // without waiting for a counted round.
    EXPECT_EQ(g.object(piece_name(4, 1)).get<pk::Sprite>().picture, "objects/food_meat");
}

TEST_F(Burger, AReleasedPieceGlidesBackToItsOwnPlaceInTheColumn) {
    ASSERT_TRUE(wait_for_slots(g, 1));
    for (int n : {1, 2, 3}) {
        pk::SceneObject& piece = g.object(piece_name(1, n));
        const pk::Vec3 home = piece.local_position();
        for (int m : {1, 2, 3}) {
            // Neighbours stand 130 apart, so a distance over 100 proves that the homes differ.
            // Without this, pieces sharing one home would pass the glide check below.
            if (m != n) {
                EXPECT_GT(pk::distance_xy(home, g.object(piece_name(1, m)).local_position()), 100)
                    << "pieces " << n << " and " << m << " stand apart";
            }
        }
        const pk::Vec2 start = g.screen_of(piece);
        g.press(start);
        g.frame();
        // Moves the piece aside with nothing to drop it on, so the release can only send it home.
        g.move(start + pk::Vec2{-150, 0});
        g.frames(3);
        g.release();
        g.run_until(g.scene_time() + 0.85);
        EXPECT_NEAR(piece.local_position().x, home.x, 1e-2) << "piece " << n;
        EXPECT_NEAR(piece.local_position().y, home.y, 1e-2)
            << "piece " << n << ", where it popped in";
    }
}

// Each case prepares the scene and returns the name of the object that must refuse the piece.
struct Refusal {
    const char* what;
    std::string (*prepare)(ShapeGame&);
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.what;
}

class BurgerRefusalTest : public Burger, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BurgerRefusalTest, TheDropDoesNothing) {
    ASSERT_TRUE(wait_for_slots(g, 1));
    const std::string target = GetParam().prepare(g);
    // Piece 2 is used because the filled slot case has already spent piece 1.
    pk::SceneObject& piece = g.object(piece_name(1, 2));
    // Read after the preparation, which may itself have added a splash by filling a slot.
    const int splashes = meal::splashes(g);
    const pk::Colour before = g.object(target).get<pk::Sprite>().colour;
    meal::drag_onto(g, piece, g.object(target));
    // A used piece drops to scale zero at once, so the full 45 shows that this one was not
    // consumed.
    EXPECT_EQ(piece.local_scale().x, 45.0f) << "still in the finger's hand";
    EXPECT_EQ(meal::splashes(g), splashes);
    // The piece's own slot must stay free too: a refused drop may not fill a different slot.
    EXPECT_TRUE(g.object(slot_name(1, 2)).get<pk::CircleCollider>().enabled);
    EXPECT_EQ(g.object(target).get<pk::Sprite>().colour, before);
}

INSTANTIATE_TEST_SUITE_P(
    Game15, BurgerRefusalTest,
    ::testing::Values(Refusal{"the top of the bun, shown for the test",
                              [](ShapeGame& g) {
                                  // The top of the bun belongs to layer 8 and is still at scale
                                  // zero. Giving it a size leaves the layer as the reason for the
                                  // refusal, and not that it is hidden.
                                  g.object(slot_name(8, 1)).set_local_scale({2.7f, 2.2f, 1});
                                  return slot_name(8, 1);
                              }},
                      Refusal{"a slot already filled",
                              [](ShapeGame& g) {
                                  // Piece 1 fills its own slot first, so the slot under test is of
                                  // the right layer but no longer free.
                                  meal::drop_on(g, g.object(piece_name(1, 1)),
                                                g.object(slot_name(1, 1)));
                                  return slot_name(1, 1);
                              }},
                      Refusal{"another piece", [](ShapeGame&) { return piece_name(1, 3); }}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(Game15, TheLastLayerOfABurgerWhoseToyWasWonBeforeCheersAnimatesTheBearAndGoesToTheMap) {
    ShapeGame g;
    // The toy has to be marked as won before the load, so that the whole burger is played in that
    // state.
    g.engine->settings().set_int("RewardToyList_15", 1);
    g.load("Game_15_Scene");
    for (int layer = 1; layer <= 7; ++layer) ASSERT_TRUE(play_layer(g, layer)) << layer;
    // The eighth layer is not left to play_layer, because the test needs the exact moment of the
    // last drop and the state of the bear just before it.
    ASSERT_TRUE(wait_for_slots(g, 8));
    EXPECT_EQ(g.object("Bear").get<pk::AnimationPlayer>().current_state(), "character_idle");
    pk::SceneObject& top = g.object(slot_name(8, 1));
    meal::drag_onto(g, g.object(piece_name(8, 1)), top);
    ASSERT_FALSE(top.get<pk::CircleCollider>().enabled);
    const double last = g.scene_time();
    EXPECT_EQ(top.get<pk::Sprite>().colour, (pk::Colour{1, 1, 1, 1}));
    EXPECT_GT(meal::splashes(g), 0);
    // Several states are accepted, so the test does not depend on which of the four the bear
    // shows; it only has to have left the idle state seen above.
    const std::string state = g.object("Bear").get<pk::AnimationPlayer>().current_state();
    EXPECT_TRUE(state == "character_happy" || state == "character_dance" ||
                state == "character_laugh" || state == "character_dance_2")
        << state;
    bool cheered = false;
    // Clip, volume and object must all match within one event, so a cheer at another volume or
    // from another object does not count.
    for (const auto& e : pk::testing::trace_events(*g.engine, "sound_started"))
        cheered =
            cheered || (e.value("clip", "") == "sounds/kids" && e.value("volume", 0.0) == 0.5 &&
                        e.value("object", "") == "Canvas/Meal/" + slot_name(8, 1));
    EXPECT_TRUE(cheered) << "the cheer at half volume, on the slot's player";
    // With eight layers in the burger, a piece numbered 9 would mean that the game went on past
    // the end.
    EXPECT_TRUE(meal::pieces(g, "meal_ingredient_temp_9").empty())
        << "nothing after the last layer";
    g.release();
    // The scene changes three seconds after the last drop: two frames before that the game is
    // still on, three frames after it the map is active.
    g.run_until(last + 3 - 2 * kFrame);
    EXPECT_EQ(g.engine->active_scene(), "Game_15_Scene");
    g.run_until(last + 3 + 3 * kFrame);
    EXPECT_EQ(g.engine->active_scene(), "MainScene");
    EXPECT_EQ(g.fault_text(), "");
}

}  // namespace
