// Game 1 on its real scene: taps make shapes and count rounds, the pictures never repeat
// back to back, a shape lives 7 s whether dragged or not, the drag sound fades on release
// and is heard again on the next drag, and shapes rest on the grass and on each other by
// their outlines.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/collider.h"
#include "engine/physics.h"
#include "engine/sound_player.h"
#include "games/shape_game_fixture.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;

// The shapes made so far, oldest first: copies keep the template's name, so the template
// (the oldest "shape_temp") is left out.
std::vector<pk::SceneObject*> shapes(ShapeGame& g) {
    std::vector<pk::SceneObject*> out;
    pk::SceneObject& templ = g.object("shape_temp");
    for (pk::SceneObject* c : g.object("Canvas").children())
        if (c->alive() && c->name() == "shape_temp" && c != &templ) out.push_back(c);
    return out;
}

float alpha(const pk::SceneObject& o) {
    return o.get<pk::Sprite>().colour.a;
}

// Somewhere in the play area, clear of the back button and the round counter.
pk::Vec2 open_spot(int i) {
    return {300.0f + 60.0f * static_cast<float>(i % 12),
            330.0f + 20.0f * static_cast<float>(i % 5)};
}

class Game1 : public ::testing::Test {
protected:
    void SetUp() override {
        g.load("Game_1_Scene");
        g.frame();
    }
    ShapeGame g;
};

struct Taps {
    int taps;
    int rounds;
};

class TapCountTest : public Game1, public ::testing::WithParamInterface<Taps> {};

TEST_P(TapCountTest, EveryTenthTapCountsARoundOnTheCounter) {
    const Taps& t = GetParam();
    for (int i = 0; i < t.taps; ++i) g.tap(open_spot(i));
    EXPECT_EQ(General::Played, t.rounds);
    EXPECT_EQ(shapes(g).size(), static_cast<std::size_t>(t.taps));
    for (int star = 1; star <= 4; ++star) {
        const bool lit = g.object("played_" + std::to_string(star)).get<pk::Sprite>().colour ==
                         pk::Colour{1, 1, 1, 1};
        EXPECT_EQ(lit, star <= t.rounds) << "star " << star;
    }
    EXPECT_EQ(g.engine->settings().get_int("RewardToyList_1", 0), t.rounds >= 4 ? 1 : 0);
    EXPECT_FALSE(g.exists("hand_click"));
}

INSTANTIATE_TEST_SUITE_P(Game1, TapCountTest,
                         ::testing::Values(Taps{1, 0}, Taps{9, 0}, Taps{10, 1}, Taps{19, 1},
                                           Taps{20, 2}, Taps{40, 4}));

TEST_F(Game1, APressOnAShapeIsATapAndStartsItsDrag) {
    for (int i = 0; i < 9; ++i) g.tap(open_spot(i));
    ASSERT_EQ(General::Played, 0);
    pk::SceneObject* pressed = shapes(g).back();
    const pk::ObjectRef pressed_ref = pressed->ref();
    const pk::Vec2 at = g.screen_of(*pressed);
    g.press(at);
    g.frame();
    EXPECT_EQ(General::Played, 1) << "the tenth press counted, though it landed on a shape";
    EXPECT_EQ(shapes(g).size(), 10u);
    EXPECT_EQ(g.engine->pointer().held(), pressed_ref);
    g.drag_path(at, {at.x + 150, at.y - 120}, 5);
    EXPECT_NEAR(g.screen_of(*pressed).x, at.x + 150, 1.0);
}

TEST_F(Game1, TwoTapsInARowNeverShowTheSamePicture) {
    std::vector<std::string> made;
    for (int i = 0; i < 60; ++i) {
        g.tap({640, 300});
        made.push_back(shapes(g).back()->get<pk::Sprite>().picture);
    }
    for (std::size_t i = 1; i < made.size(); ++i)
        EXPECT_NE(made[i], made[i - 1]) << "taps " << i << " and " << i + 1;
    EXPECT_EQ(std::set<std::string>(made.begin(), made.end()).size(), 9u);
}

class LifeTest : public Game1, public ::testing::WithParamInterface<bool> {};

TEST_P(LifeTest, AShapeGrowsFadesFromSixSecondsAndIsGoneAtSeven) {
    const bool dragged = GetParam();
    g.press({640, 300});
    g.frame();
    const double born = g.scene_time();
    g.release();
    pk::SceneObject* shape = shapes(g).front();
    const pk::ObjectRef ref = shape->ref();
    EXPECT_EQ(shape->local_scale().x, 0.0f);
    g.run_until(born + 0.1);
    EXPECT_EQ(shape->local_scale().x, 40.0f);
    EXPECT_EQ(shape->local_scale().y, 40.0f);
    pk::Vec2 finger{};
    if (dragged) {
        g.run_until(born + 0.5);
        finger = g.screen_of(*shape);
        g.press(finger);
        g.frame();
        ASSERT_EQ(g.engine->pointer().held(), ref);
    }
    auto step_to = [&](double t) {
        while (g.scene_time() + 1e-6 < t) {
            if (dragged) {
                finger = {finger.x + 1.0f, finger.y};
                g.move(finger);
            }
            g.frame();
        }
    };
    step_to(born + 6.0 - 1.0 / 60.0);
    EXPECT_EQ(alpha(*shape), 1.0f);
    step_to(born + 6.0 + 1.0 / 60.0);
    EXPECT_LT(alpha(*shape), 1.0f);
    step_to(born + 6.5);
    EXPECT_NEAR(alpha(*shape), 0.5f, 1e-3);
    EXPECT_NEAR(shape->child("kawaii_faces_2")->get<pk::Sprite>().colour.a, 0.5f, 1e-3)
        << "the face fades too";
    step_to(born + 7.0 - 1.0 / 60.0);
    ASSERT_TRUE(ref);
    EXPECT_GT(alpha(*shape), 0.0f);
    const pk::Vec3 last = shape->position();
    step_to(born + 7.0);
    EXPECT_FALSE(ref) << "gone at 7 s";
    if (dragged) {
        // The trail stays where the shape was last dragged, also after the finger lets go.
        const pk::Vec3 trail = g.object("PrefabStarTrail").position();
        EXPECT_NEAR(trail.x, last.x + 1.0f, 1.0f);
        g.release();
        g.frames(3);
        EXPECT_EQ(g.object("PrefabStarTrail").position(), trail);
        EXPECT_EQ(g.fault_text(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Game1, LifeTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "WhileDragged" : "Untouched";
});

TEST_F(Game1, TheDragSoundFadesOnReleaseAndASecondDragIsHeardAgain) {
    g.tap({640, 250});
    pk::SceneObject& shape = *shapes(g).front();
    pk::SoundPlayer& sound = shape.get<pk::SoundPlayer>();
    EXPECT_FALSE(sound.is_playing());
    const pk::Vec2 at = g.screen_of(shape);
    g.press(at);
    g.frame();
    g.drag_path(at, {at.x + 100, at.y}, 10);
    EXPECT_TRUE(sound.is_playing());
    EXPECT_EQ(sound.volume, 1.0f);
    EXPECT_EQ(g.object("PrefabStarTrail").position(), shape.position());
    g.release();
    g.frame();
    EXPECT_EQ(g.object("PrefabStarTrail").position(), (pk::Vec3{1000, 1000, 1000}));
    EXPECT_EQ(sound.volume, 1.0f);
    for (int frame = 1; frame <= 124; ++frame) {
        g.frame();
        EXPECT_NEAR(sound.volume, 1.0f - 0.008f * static_cast<float>(frame), 1e-4)
            << "frame " << frame;
    }
    const float last = sound.volume;
    EXPECT_LE(last, 0.0081f);
    g.frames(60);
    EXPECT_EQ(sound.volume, last) << "the fade ends after 125 frames and leaves its last level";
    ASSERT_FALSE(sound.is_playing());

    const pk::Vec2 again = g.screen_of(shape);
    g.press(again);
    g.frame();
    g.drag_path(again, {again.x - 100, again.y}, 5);
    EXPECT_TRUE(sound.is_playing());
    EXPECT_EQ(sound.volume, 1.0f) << "a later drag is heard at full volume";
}

// --- Shapes rest on their outlines ---------------------------------------------------------

// Each picture's lowest and highest drawn point (the outer edge of its dark stroke), in the
// picture's local units, read off the pictures in assets/resources/shapes.
struct Drawn {
    float bottom, top;
};
const std::map<std::string, Drawn> kDrawn = {
    {"shapes/shape_circle", {-1.73f, 1.85f}},   {"shapes/shape_diamond", {-1.69f, 1.81f}},
    {"shapes/shape_hexagon", {-1.66f, 1.74f}},  {"shapes/shape_oval", {-1.29f, 1.41f}},
    {"shapes/shape_pentagon", {-1.76f, 1.75f}}, {"shapes/shape_rectangle", {-1.10f, 1.22f}},
    {"shapes/shape_square", {-1.59f, 1.71f}},   {"shapes/shape_star", {-1.72f, 1.78f}},
    {"shapes/shape_triangle", {-1.69f, 1.60f}},
};
constexpr float kShapeScale = 40;
// Box2D keeps a skin of 1 unit around every polygon: two polygons rest 2 units apart.
constexpr float kSkins = 2;
constexpr float kTolerance = 2.5f;

float drawn_bottom(const pk::SceneObject& shape) {
    return shape.position().y + kDrawn.at(shape.get<pk::Sprite>().picture).bottom * kShapeScale;
}
float drawn_top(const pk::SceneObject& shape) {
    return shape.position().y + kDrawn.at(shape.get<pk::Sprite>().picture).top * kShapeScale;
}

// The top of the grass the shapes land on, as the scene lays it out.
float grass_top(ShapeGame& g) {
    const pk::SceneObject& ground = g.object("ground");
    const pk::BoxCollider& box = ground.get<pk::BoxCollider>();
    return ground.position().y + (box.offset.y + box.size.y / 2) * ground.local_scale().y;
}

// Until every shape lies still (at most `limit` seconds).
void settle(ShapeGame& g, double limit = 3) {
    const double end = g.scene_time() + limit;
    do g.frame();
    while (g.engine->physics().moving_bodies() > 0 && g.scene_time() < end);
}

TEST_F(Game1, EveryKindLandsOnTheGrassWithItsLowestEdge) {
    std::set<std::string> kinds;
    for (int batch = 0; batch < 3; ++batch) {
        for (int i = 0; i < 6; ++i) g.tap({215.0f + 170.0f * static_cast<float>(i), 120});
        settle(g);
        for (pk::SceneObject* shape : shapes(g)) {
            const std::string& picture = shape->get<pk::Sprite>().picture;
            kinds.insert(picture);
            EXPECT_NEAR(drawn_bottom(*shape), grass_top(g) + kSkins, kTolerance)
                << picture << " floats or sinks";
        }
        g.wait(7.5);  // the batch is gone
        ASSERT_TRUE(shapes(g).empty());
    }
    EXPECT_TRUE(kinds.count("shapes/shape_rectangle")) << "seed 1 draws no rectangle in 18 taps";
    EXPECT_GE(kinds.size(), 8u);
}

// Sixty taps on one spot pile shapes far above the top of the screen. A shape pushed wholly
// out of sight goes (the weight of those would press the shapes on screen into each other for
// good, trembling): it goes only once the last frame shown held none of it, and it goes then.
TEST_F(Game1, AShapePushedWhollyAboveTheScreenGoesAndNoneInSight) {
    const pk::View view = g.engine->main_camera().view();
    const float top = view.eye.y + view.half.y;
    // Half the shape's square, beyond the lowest drawn point of every kind (shapes never turn).
    const float half_square = 2 * kShapeScale;
    std::vector<std::pair<pk::ObjectRef, bool>> shown;  // each shape, and whether out of sight
    int gone = 0;
    auto frame = [&] {
        g.frame();
        for (const auto& [shape, out_of_sight] : shown) {
            EXPECT_EQ(!shape, out_of_sight) << (out_of_sight ? "stays above" : "went in sight");
            gone += !shape;
        }
        shown.clear();
        for (pk::SceneObject* shape : shapes(g))
            shown.emplace_back(shape->ref(), shape->position().y - half_square > top);
    };
    for (int i = 0; i < 60; ++i) {
        g.press({640, 300});
        frame();
        g.release();
        frame();
    }
    EXPECT_GT(gone, 0) << "the pile never rose above the screen";
}

// A shape dropped onto a lying rectangle rests on the rectangle's flat top: a pile whose
// pieces keep to their outlines, neither sinking into each other nor standing apart.
TEST(Game1Pile, AShapeDroppedOnALyingRectangleRestsOnItsTop) {
    for (std::uint64_t seed = 1; seed < 300; ++seed) {
        ShapeGame g(seed);
        g.load("Game_1_Scene");
        g.frame();
        g.tap({640, 300});
        pk::SceneObject& below = *shapes(g).front();
        if (below.get<pk::Sprite>().picture != "shapes/shape_rectangle") continue;
        settle(g);
        g.tap({640, 120});
        pk::SceneObject& above = *shapes(g).back();
        settle(g);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + above.get<pk::Sprite>().picture +
                     " on the rectangle");
        EXPECT_NEAR(drawn_bottom(below), grass_top(g) + kSkins, kTolerance);
        EXPECT_NEAR(above.position().x, below.position().x, 1.0f) << "slid off";
        EXPECT_NEAR(drawn_bottom(above), drawn_top(below) + kSkins, kTolerance);
        return;
    }
    FAIL() << "no seed below 300 draws a rectangle first";
}

}  // namespace
