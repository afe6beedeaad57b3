// Game 3 on its real scene: the boxes' order and the shapes' sizes, the round's timings on
// the first and on later rounds, and the match at the contact of a held shape with the box
// of its size (and with no other box).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/layout_rect.h"
#include "games/picture_alpha.h"
#include "games/shape_rounds.h"

namespace {

using pk::shell::General;
using pk::testing::PictureAlpha;
using pk::testing::ShapeGame;
namespace sh = pk::testing::shapes;

// One frame at 60 frames a second, used to stop just short of an event and then step over it.
constexpr double kFrame = 1.0 / 60.0;

std::vector<pk::SceneObject*> pieces(ShapeGame& g) {
    return sh::in_row(g, -100);
}

// A later round with everything popped in (boxes last, at 2.4 s).
void start_later_round(ShapeGame& g) {
    // Any count above 0 avoids the 9 s intro shot; it has to be set before the scene loads.
    General::Played = 1;
    g.load("Game_3_Scene");
    g.run_until(2.5);
}

float size_of(const pk::SceneObject& piece) {
    return piece.local_scale().x;
}

class BoxOrderTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(BoxOrderTest, BoxesAreBigMiddleSmallFromLeftToRightAndTheShapesComeInAnyOrder) {
    ShapeGame g(GetParam());
    start_later_round(g);
    const auto boxes = sh::game3_boxes(g);
    ASSERT_EQ(boxes.size(), 3u);
    const auto row = pieces(g);
    ASSERT_EQ(row.size(), 3u);
    const std::string kind =
        row[0]->get<pk::Sprite>().picture.substr(std::string("shapes/").size());
    const int sizes[] = {50, 35, 20};
    std::vector<int> piece_sizes;
    for (int i = 0; i < 3; ++i) {
        const pk::SceneObject& box = *boxes[i];
        EXPECT_EQ(box.get<pk::LayoutRect>().anchored_position(), (pk::Vec2{200.0f * i - 200, 20}));
        EXPECT_EQ(size_of(box), static_cast<float>(sizes[i]));
        EXPECT_EQ(box.name(), "box_" + kind + "_" + std::to_string(sizes[i]));
        const pk::Sprite& picture = box.child(std::size_t{0})->get<pk::Sprite>();
        EXPECT_EQ(picture.picture, "shapes/" + kind);
        EXPECT_LT(picture.colour.a, 1.0f) << "dimmed until filled";

        const pk::SceneObject& piece = *row[i];
        EXPECT_EQ(piece.get<pk::LayoutRect>().anchored_position(),
                  (pk::Vec2{200.0f * i - 200, -100}));
        EXPECT_EQ(piece.get<pk::Sprite>().picture, "shapes/" + kind) << "one kind a round";
        piece_sizes.push_back(static_cast<int>(size_of(piece)));
        EXPECT_EQ(piece.name(), kind + "_" + std::to_string(piece_sizes.back()));
    }
    std::sort(piece_sizes.begin(), piece_sizes.end());
    EXPECT_EQ(piece_sizes, (std::vector<int>{20, 35, 50}));
    // No shape at home touches a box, not even the big one standing under the big box.
    g.run_until(4);
    EXPECT_EQ(General::Game_3_Current_Shape, 0);
}

// Range leaves out its end, so these are seeds 1 to 10.
INSTANTIATE_TEST_SUITE_P(Game3, BoxOrderTest, ::testing::Range<std::uint64_t>(1, 11));

TEST(Game3, TheShapesComeInEveryOrderAcrossRounds) {
    std::vector<std::string> orders;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        ShapeGame g(seed);
        start_later_round(g);
        std::string order;
        for (const pk::SceneObject* p : pieces(g))
            order += std::to_string(static_cast<int>(size_of(*p))) + " ";
        if (std::find(orders.begin(), orders.end(), order) == orders.end()) orders.push_back(order);
    }
    EXPECT_GE(orders.size(), 4u);
}

// In the first round the shapes pop at 9.3, 9.6 and 9.9 and the boxes at 10.3, 10.6 and 10.9. A
// later round has the same spacing, starting at 0.3 and 1.3.
struct RoundTimings {
    const char* what;
    int played_before;
    double camera_switch;  // 0: the game camera from the first frame
    double first_shape;    // shapes and boxes follow every 0.3 s
    double first_box;
};

void PrintTo(const RoundTimings& r, std::ostream* os) {
    *os << r.what;
}

class RoundTimingsTest : public ::testing::TestWithParam<RoundTimings> {};

TEST_P(RoundTimingsTest, TheIntroShotThenShapesThenBoxesPopInWithTheirSounds) {
    const RoundTimings& r = GetParam();
    ShapeGame g;
    General::Played = r.played_before;
    g.load("Game_3_Scene");
    g.frame();
    auto camera_on = [&](const char* name) { return g.object(name).get<pk::Camera>().enabled; };
    if (r.camera_switch > 0) {
        EXPECT_TRUE(camera_on("IntroCamera"));
        g.run_until(r.camera_switch - kFrame);
        EXPECT_FALSE(camera_on("Main Camera")) << "too early at " << g.scene_time();
        g.frame();
    }
    EXPECT_TRUE(camera_on("Main Camera")) << "at " << g.scene_time();
    EXPECT_FALSE(camera_on("IntroCamera"));

    const auto row = pieces(g);
    const auto boxes = sh::game3_boxes(g);
    ASSERT_EQ(row.size(), 3u);
    ASSERT_EQ(boxes.size(), 3u);
    // Each grows from the frame of its pop on: the shapes, then the boxes.
    for (const auto& [objects, first] :
         {std::pair{row, r.first_shape}, std::pair{boxes, r.first_box}}) {
        for (int i = 0; i < 3; ++i) {
            g.run_until(first + 0.3 * i - kFrame);
            EXPECT_EQ(size_of(*objects[i]), 0.0f) << objects[i]->name() << " at " << g.scene_time();
            g.frames(2);
            EXPECT_GT(size_of(*objects[i]), 0.0f) << objects[i]->name() << " at " << g.scene_time();
        }
    }
    std::vector<double> shape_pops, box_pops;
    for (const auto& s : g.sounds_started()) {
        if (s.clip == "sounds/fx_pop_3") shape_pops.push_back(s.scene_time);
        if (s.clip == "sounds/fx_pop_1") box_pops.push_back(s.scene_time);
    }
    ASSERT_EQ(shape_pops.size(), 3u);
    ASSERT_EQ(box_pops.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(shape_pops[i], r.first_shape + 0.3 * i, 1e-3);
        EXPECT_NEAR(box_pops[i], r.first_box + 0.3 * i, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Game3, RoundTimingsTest,
    ::testing::Values(RoundTimings{"first round of a visit: a 9-s intro shot", 0, 9.0, 9.3, 10.3},
                      RoundTimings{"a later round: no intro", 2, 0.0, 0.3, 1.3}),
    [](const auto& info) { return info.param.played_before == 0 ? "FirstRound" : "LaterRound"; });

class Round : public ::testing::Test {
protected:
    void SetUp() override { start_later_round(g); }
    pk::SceneObject& piece_of_size(int size) {
        for (pk::SceneObject* p : pieces(g))
            if (static_cast<int>(size_of(*p)) == size) return *p;
        throw std::runtime_error("no piece of size " + std::to_string(size));
    }
    pk::SceneObject& box_of_size(int size) {
        return *sh::game3_boxes(g).at(size == 50 ? 0 : size == 35 ? 1 : 2);
    }
    bool box_lit(int size) {
        return box_of_size(size).child(std::size_t{0})->get<pk::Sprite>().colour ==
               pk::Colour{1, 1, 1, 1};
    }
    ShapeGame g;
};

// Tries all six wrong pairs in one scene. Each shape has to be back home at full size before the
// next try, as the same shape is picked up again.
TEST_F(Round, AShapeHeldOverABoxOfAnotherSizeIsRefusedAndFliesHome) {
    for (int size : {50, 35, 20}) {
        pk::SceneObject& piece = piece_of_size(size);
        const pk::Vec3 home = piece.local_position();
        for (int other : {50, 35, 20}) {
            if (other == size) continue;
            sh::hold_over(g, piece, sh::box_middle(box_of_size(other)), 10);
            EXPECT_EQ(General::Game_3_Current_Shape, 0) << size << " over the box of " << other;
            EXPECT_FALSE(box_lit(other));
            g.release();
            g.run_until(g.scene_time() + 0.9);
            EXPECT_NEAR(pk::distance_xy(piece.local_position(), home), 0, 1e-3);
            EXPECT_EQ(size_of(piece), static_cast<float>(size));
        }
    }
    EXPECT_FALSE(g.exists("PrefabStarFx"));
}

TEST_F(Round, TheMatchComesAtTheContactWhileTheFingerHoldsTheShape) {
    pk::SceneObject& piece = piece_of_size(35);
    const pk::Vec3 home = piece.local_position();
    const pk::Vec3 box = sh::box_middle(box_of_size(35));
    sh::hold_over(g, piece, box);
    ASSERT_TRUE(g.engine->pointer().is_down());
    EXPECT_EQ(General::Game_3_Current_Shape, 1);
    EXPECT_TRUE(box_lit(35));
    EXPECT_FALSE(box_lit(50));
    EXPECT_TRUE(g.exists("PrefabStarFx"));
    const auto sounds = g.sounds_started();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(),
                            [](const auto& s) { return s.clip == "sounds/fx_magic_1"; }));
    // Matched, it no longer follows the finger; it shrinks where it was.
    const pk::Vec3 matched_at = piece.local_position();
    g.move(sh::screen_at(g, {box.x + 150, box.y - 150, 0}));
    g.frames(5);
    EXPECT_EQ(piece.local_position(), matched_at);
    EXPECT_GT(size_of(piece), 0.0f);
    // Let go within the half second: seen shrinking on its way home.
    g.release();
    g.frames(12);
    EXPECT_NE(piece.local_position(), matched_at);
    g.run_until(g.scene_time() + 0.8);
    EXPECT_EQ(size_of(piece), 0.0f);
    EXPECT_NEAR(pk::distance_xy(piece.local_position(), home), 0, 1e-3);
    EXPECT_EQ(General::Game_3_Current_Shape, 1);
}

// The shapes wait under the shelf the boxes stand on and never touch it: whichever kind the
// round deals and in whichever place the big one stands, its top stays clear of the plank and
// its brackets above it, column by column as a child sees them.
TEST(Game3, TheShapesWaitingUnderTheShelfStandClearOfIt) {
    ShapeGame g;
    start_later_round(g);
    pk::SceneObject* big = nullptr;
    for (pk::SceneObject* p : pieces(g))
        if (static_cast<int>(size_of(*p)) == 50) big = p;
    ASSERT_NE(big, nullptr);
    const pk::Vec3 scale = big->lossy_scale();
    const pk::SceneObject& shelf = g.object("shelf");
    const PictureAlpha plank(*g.engine, shelf.get<pk::Sprite>().picture);
    ASSERT_TRUE(plank.ok());
    const pk::Vec3 at = shelf.position();
    const pk::Vec3 shelf_scale = shelf.lossy_scale();
    for (const char* kind : {"circle", "diamond", "hexagon", "oval", "pentagon", "rectangle",
                             "square", "star", "triangle"}) {
        const PictureAlpha shape(*g.engine, std::string("shapes/shape_") + kind);
        ASSERT_TRUE(shape.ok()) << kind;
        for (const float place : {-200.0f, 0.0f, 200.0f}) {
            float gap = 1e9f;
            for (int step = -75; step <= 75; ++step) {
                const float x = place + 2.0f * static_cast<float>(step);
                const auto top = shape.top_at((x - place) / scale.x);
                const auto shelf_bottom = plank.bottom_at((x - at.x) / shelf_scale.x);
                if (top && shelf_bottom)
                    gap = std::min(gap, at.y + *shelf_bottom * shelf_scale.y -
                                            (big->position().y + *top * scale.y));
            }
            EXPECT_GT(gap, 4) << "the big " << kind << " at x " << place << " touches the shelf";
        }
    }
}

// A quick drop, the finger lifted in the frame after it arrived over the box: physics steps
// at 50 a second and frames come at 60, so one frame in six steps nothing and the contact
// begins in the step of the release. At every phase of the two, the drop is taken.
TEST(Game3, AQuickDropOntoTheRightBoxIsTakenWhateverTheFrameItLandsIn) {
    for (int lead = 0; lead < 30; ++lead) {
        SCOPED_TRACE("drop after " + std::to_string(lead) + " frames");
        ShapeGame g;
        start_later_round(g);
        g.frames(lead);
        pk::SceneObject* piece = nullptr;
        for (pk::SceneObject* p : pieces(g))
            if (static_cast<int>(size_of(*p)) == 35) piece = p;
        ASSERT_NE(piece, nullptr);
        const pk::Vec3 box = sh::box_middle(*sh::game3_boxes(g).at(1));
        const pk::Vec2 from = g.screen_of(*piece);
        const pk::Vec2 to = sh::screen_at(g, box);
        g.press(from);
        g.frame();
        // Across the screen towards the box, then onto it and up at once.
        g.drag_path(from, {(from.x + to.x) / 2, from.y + (to.y - from.y) * 0.3f}, 3);
        g.move(to);
        g.frame();
        g.release();
        g.frames(3);
        EXPECT_EQ(General::Game_3_Current_Shape, 1);
    }
}

// A signed distance in canvas units: 6 leaves a space between rim and box, -6 overlaps by 6.
struct Contact {
    float gap;  // from the shape's rim to the box's bottom edge; negative overlaps
    bool matches;
};

void PrintTo(const Contact& c, std::ostream* os) {
    *os << "rim " << c.gap << " from the box";
}

class ContactTest : public Round, public ::testing::WithParamInterface<Contact> {};

TEST_P(ContactTest, OnlyATouchMatchesNotNearness) {
    pk::SceneObject& piece = piece_of_size(50);
    const pk::SceneObject& box = box_of_size(50);
    const float radius = piece.get<pk::CircleCollider>().radius * 50;
    // The collider's radius is scaled by the shape's size of 50, and the box's position is taken
    // as its bottom edge. With a scaled radius of 40, a gap of 6 puts the centre 46 below that
    // edge, -6 puts it 34 below, and -150 puts it 110 above.
    const pk::Vec3 at{box.position().x, box.position().y - radius - GetParam().gap, 0};
    sh::hold_over(g, piece, at, 6);
    EXPECT_EQ(General::Game_3_Current_Shape, GetParam().matches ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Game3, ContactTest,
                         ::testing::Values(Contact{-6, true}, Contact{6, false},
                                           Contact{-150, true}));

}  // namespace
