// Game 7 on its real scene: three boxes of three different colours in the exact patch
// colours, the fruits that go with them, the timings, and a match only for a fruit held over
// the box of its colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "games/shape_rounds.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;
namespace sh = pk::testing::shapes;

constexpr double kFrame = 1.0 / 60.0;

struct Colouring {
    pk::Colour patch;
    std::string fruit_picture;
};

// The keys are the colour words that end the box and fruit names, so a test can cut the prefix off
// a name and look up both the patch and the picture. The table is built once, on the first call.
const std::map<std::string, Colouring>& colourings() {
    static const std::map<std::string, Colouring> table{
        {"red", {{241 / 255.0f, 53 / 255.0f, 40 / 255.0f, 1}, "objects/strawberry"}},
        {"yellow", {{241 / 255.0f, 255 / 255.0f, 52 / 255.0f, 1}, "objects/banana"}},
        {"green", {{113 / 255.0f, 188 / 255.0f, 50 / 255.0f, 1}, "objects/apple_green"}},
        {"blue", {{0, 160 / 255.0f, 255 / 255.0f, 1}, "objects/blueberry"}},
    };
    return table;
}

std::vector<pk::SceneObject*> boxes(ShapeGame& g) {
    return sh::copies(g, [](const pk::SceneObject& o) { return o.name().rfind("box_", 0) == 0; });
}

// The third fruit pops in at 0.9 seconds, so at 1.5 it has had 0.6 seconds to grow.
void start_round(ShapeGame& g) {
    g.load("Game_7_Scene");
    g.run_until(1.5);
}

TEST(Game7, ThreeBoxesOfThreeDifferentColoursAndTheirFruitsInAnyOrder) {
    // These two gather results over all sixteen seeds, because a single round can show neither
    // that every colour gets left out nor that the two orders are independent.
    std::set<std::string> left_out;
    int fruit_order_differs = 0;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        ShapeGame g(seed);
        start_round(g);
        const auto bs = boxes(g);
        ASSERT_EQ(bs.size(), 3u);
        std::set<std::string> colours;
        std::vector<std::string> box_order;
        for (const pk::SceneObject* box : bs) {
            // The prefix box_ is four characters long, so box_red gives red. The lookup is
            // asserted before at() is used, since at() throws on an unknown colour.
            const std::string colour = box->name().substr(4);
            ASSERT_TRUE(colourings().count(colour)) << box->name();
            EXPECT_EQ(box->child("color_temp")->get<pk::Sprite>().colour,
                      colourings().at(colour).patch)
                << colour;
            colours.insert(colour);
            box_order.push_back(colour);
        }
        // A set drops duplicates, so three entries from three boxes prove that the colours differ.
        EXPECT_EQ(colours.size(), 3u) << "seed " << seed;
        const auto& listed = *General::Game_7_List_Colors;
        // Comparing as sets ignores the order of the game's list and checks only which colours it
        // holds.
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), colours);
        for (const auto& [name, c] : colourings())
            if (!colours.count(name)) left_out.insert(name);
        const auto fruits = sh::game7_fruits(g);
        ASSERT_EQ(fruits.size(), 3u);
        std::vector<std::string> fruit_order;
        for (int i = 0; i < 3; ++i) {
            const std::string colour = fruits[i]->name().substr(6);
            EXPECT_TRUE(colours.count(colour)) << "a fruit for each box: " << fruits[i]->name();
            EXPECT_EQ(fruits[i]->get<pk::Sprite>().picture, colourings().at(colour).fruit_picture);
            // The fruits stand at -200, 0 and 200, whichever colour each place drew.
            EXPECT_EQ(fruits[i]->local_position().x, 200.0f * (i + 1) - 400);
            fruit_order.push_back(colour);
        }
        // Two independent orders may agree in some rounds, so these are counted and a single
        // difference over all the seeds is enough.
        if (fruit_order != box_order) ++fruit_order_differs;
    }
    EXPECT_EQ(left_out.size(), 4u) << "each colour is left out in some round";
    EXPECT_GT(fruit_order_differs, 0) << "the fruits' order is drawn apart from the boxes'";
}

TEST(Game7, TheFruitsPopInWithTheirSounds) {
    ShapeGame g;
    g.load("Game_7_Scene");
    g.frame();
    const auto fruits = sh::game7_fruits(g);
    ASSERT_EQ(fruits.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Each fruit is checked on both sides of its own due time, 0.3, 0.6 and 0.9, so one that
        // appears early fails as surely as one that appears late.
        g.run_until(0.3 * (i + 1) - kFrame);
        EXPECT_EQ(fruits[i]->local_scale().x, 0.0f) << "at " << g.scene_time();
        g.frames(2);
        EXPECT_GT(fruits[i]->local_scale().x, 0.0f) << "at " << g.scene_time();
    }
    std::vector<double> pops;
    for (const auto& s : g.sounds_started())
        if (s.clip == "sounds/fx_pop_3") pops.push_back(s.scene_time);
    ASSERT_EQ(pops.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(pops[i], 0.3 * (i + 1), 1e-3);
}

class Round : public ::testing::Test {
protected:
    void SetUp() override { start_round(g); }
    ShapeGame g;
};

TEST_F(Round, AFruitHeldOverABoxOfAnotherColourIsRefusedAndFliesHome) {
    for (pk::SceneObject* fruit : sh::game7_fruits(g)) {
        // Home is read once, before the first drag. Both wrong boxes are measured against it, so a
        // drift left by the first return would show up in the second.
        const pk::Vec3 home = fruit->local_position();
        for (pk::SceneObject* box : boxes(g)) {
            if (box->name().substr(4) == fruit->name().substr(6)) continue;
            sh::hold_over(g, *fruit, box->position(), 10);
            // This is read before the release, because a match is made while the fruit is held;
            // checking afterwards would not show when it was refused.
            EXPECT_EQ(General::Game_7_Current_Fruit, 0) << fruit->name() << " over " << box->name();
            g.release();
            g.run_until(g.scene_time() + 0.9);
            EXPECT_NEAR(pk::distance_xy(fruit->local_position(), home), 0, 1e-3);
            EXPECT_EQ(fruit->local_scale().x, 30.0f);
        }
    }
}

struct Nearness {
    float dx, dy;
    bool matches;
};

void PrintTo(const Nearness& n, std::ostream* os) {
    *os << "(" << n.dx << ", " << n.dy << ") from the box";
}

// Round's SetUp runs for each parameter too, so every offset is tried on a freshly started round.
class NearnessTest : public Round, public ::testing::WithParamInterface<Nearness> {};

TEST_P(NearnessTest, AFruitIsTakenWithinFortyUnitsOfItsBoxWhileHeld) {
    // The vector is a temporary, but it holds only pointers, so the reference to the scene's fruit
    // stays good after the vector is gone.
    pk::SceneObject& fruit = *sh::game7_fruits(g).at(1);
    // The box is found through the fruit's own colour, so the test holds whichever colours and
    // order the round drew.
    const pk::Vec3 box = g.object("box_" + fruit.name().substr(6)).position();
    sh::hold_over(g, fruit, {box.x + GetParam().dx, box.y + GetParam().dy, box.z});
    ASSERT_TRUE(g.engine->pointer().is_down());
    EXPECT_EQ(General::Game_7_Current_Fruit, GetParam().matches ? 1 : 0);
    if (GetParam().matches) {
        // Matched, it shrinks away and no longer follows the finger.
        const pk::Vec3 at = fruit.local_position();
        // The finger moves to the world's origin while still pressed. A fruit that still followed
        // it would leave the spot recorded above.
        g.move(sh::screen_at(g, {0, 0, 0}));
        g.run_until(g.scene_time() + 0.6);
        EXPECT_EQ(fruit.local_position(), at);
        EXPECT_EQ(fruit.local_scale().x, 0.0f);
    }
}

// Both axes are tried, each with one offset just inside 40 and one just outside, so a check that
// looked at x alone would fail.
INSTANTIATE_TEST_SUITE_P(Game7, NearnessTest,
                         ::testing::Values(Nearness{0, 0, true}, Nearness{0, 39.5f, true},
                                           Nearness{-39.5f, 0, true}, Nearness{40.5f, 0, false},
                                           Nearness{0, -40.5f, false}));

}  // namespace
