// The layout rule at the window shapes we ship for, from an upright phone to an ultra-wide
// screen: every camera keeps its whole 4:3 design area in view, the Canvas is the visible
// view, and the screen overlay is drawn and pressed at the screen's edges through the
// Canvas' view whatever camera draws.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/layout_rect.h"
#include "engine/pointer.h"
#include "engine_fixture.h"

namespace {

using pk::testing::EngineFixture;

struct Shape {
    const char* name;
    int width, height;
    float half_width, half_height;  // of the view around a design area 800 high
};

const Shape kShapes[] = {
    {"9:16 phone upright", 608, 1080, 533.333f, 947.368f},
    {"700x900 window", 700, 900, 533.333f, 685.714f},
    {"4:3 tablet", 1024, 768, 533.333f, 400},
    {"16:10 laptop", 1280, 800, 640, 400},
    {"21:9 monitor", 1920, 820, 936.585f, 400},
};

TEST(LayoutRule, TheViewHoldsTheDesignAreaAndGrowsAlongTheLongerSide) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        const pk::Vec2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
        const pk::Vec2 half = pk::view_half_extent(400, screen);
        EXPECT_NEAR(half.x, s.half_width, 1e-2);
        EXPECT_NEAR(half.y, s.half_height, 1e-2);
        // Square pixels: as many units per pixel across as down.
        EXPECT_NEAR(half.x / screen.x, half.y / screen.y, 1e-6);
    }
}

// A scene with a Canvas, a game camera and a zoomed, moving intro camera.
struct Stage : EngineFixture {
    Stage() {
        scene("S", R"({"objects": [
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "corner", "scale": [10, 10, 1],
             "components": [{"type": "LayoutRect", "anchor_min": [0, 1], "anchor_max": [0, 1],
                             "anchored_position": [72, -72]},
                            {"type": "Sprite", "picture": "ui/white", "order": 1000},
                            {"type": "CircleCollider", "radius": 2}, {"type": "ScreenOverlay"}],
             "children": [{"name": "badge", "position": [1, 0, 0],
                           "components": [{"type": "Sprite", "picture": "ui/white"}]}]},
            {"name": "piece", "position": [300, -200, 0], "scale": [10, 10, 1],
             "components": [{"type": "Sprite", "picture": "ui/white"}, {"type": "CircleCollider", "radius": 2}]}]},
          {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 400}]},
          {"name": "IntroCamera", "position": [500, 900, -10],
           "components": [{"type": "Camera", "size": 250, "depth": 1, "enabled": false}]}]})");
        engine->load_scene_now("S");
        frames(1);
    }
    pk::SceneObject& obj(const char* name) { return *engine->find(name); }
    pk::Camera& camera(const char* name) { return obj(name).get<pk::Camera>(); }
    // The pixel where the draw list shows an object's centre.
    pk::Vec2 drawn(const char* name) {
        const pk::DrawList& list = engine->draw_list();
        const pk::Vec2 screen = engine->screen_size();
        const pk::View view{list.camera_position,
                            {list.camera_size * screen.x / screen.y, list.camera_size},
                            screen};
        for (const auto& item : list.items)
            if (item.object == obj(name).id()) {
                const pk::Vec3 s = view.world_to_screen({item.transform.tx, item.transform.ty, 0});
                return {s.x, s.y};
            }
        ADD_FAILURE() << name << " is not drawn";
        return {};
    }
};

TEST(LayoutRule, TheCanvasIsTheVisibleViewAndItsCornersAreTheScreens) {
    Stage stage;
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        stage.engine->set_screen_size(s.width, s.height);
        const pk::Vec2 size = stage.obj("Canvas").get<pk::Canvas>().size();
        EXPECT_NEAR(size.x, 2 * s.half_width, 1e-2);
        EXPECT_NEAR(size.y, 2 * s.half_height, 1e-2);
        // 72 units in from the top-left corner, in pixels of this screen.
        const float px = static_cast<float>(s.height) / (2 * s.half_height);
        const pk::Vec2 corner = *stage.engine->screen_point_of(stage.obj("corner"));
        EXPECT_NEAR(corner.x, 72 * px, 1e-2);
        EXPECT_NEAR(corner.y, 72 * px, 1e-2);
        // The pointer's conversions agree with drawing, both ways.
        const pk::Vec3 w = stage.camera("Main Camera").screen_to_world({corner.x, corner.y, 10});
        EXPECT_NEAR(w.x, stage.obj("corner").position().x, 1e-2);
        EXPECT_NEAR(w.y, stage.obj("corner").position().y, 1e-2);
        const pk::Vec2 piece = *stage.engine->screen_point_of(stage.obj("piece"));
        EXPECT_NEAR(stage.drawn("piece").x, piece.x, 1e-2);
        EXPECT_EQ(pk::Pointer::hit_test(*stage.engine, piece).get(), &stage.obj("piece"));
    }
}

TEST(ScreenOverlay, StaysAtTheScreensEdgeThroughAnyCameraWhileTheWorldMovesWithIt) {
    Stage stage;
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        stage.engine->set_screen_size(s.width, s.height);
        stage.camera("Main Camera").enabled = true;
        stage.camera("IntroCamera").enabled = false;
        const pk::Vec2 corner = *stage.engine->screen_point_of(stage.obj("corner"));
        const pk::Vec2 badge = stage.drawn("badge");
        const pk::Vec2 piece = stage.drawn("piece");

        // The zoomed intro camera elsewhere: the world moves on screen, the overlay does not.
        stage.camera("Main Camera").enabled = false;
        stage.camera("IntroCamera").enabled = true;
        for (const pk::Vec3 at : {pk::Vec3{500, 900, -10}, pk::Vec3{200, -100, -10}}) {
            stage.obj("IntroCamera").set_position(at);
            EXPECT_NEAR(stage.drawn("corner").x, corner.x, 1e-2);
            EXPECT_NEAR(stage.drawn("corner").y, corner.y, 1e-2);
            EXPECT_NEAR(stage.drawn("badge").x, badge.x, 1e-2);  // children come along
            EXPECT_NEAR(stage.drawn("badge").y, badge.y, 1e-2);
            EXPECT_EQ(*stage.engine->screen_point_of(stage.obj("corner")), corner);
            EXPECT_EQ(pk::Pointer::hit_test(*stage.engine, corner).get(), &stage.obj("corner"));
            // The world item goes where the intro camera shows it, and is pressed there.
            const pk::Vec2 moved = *stage.engine->screen_point_of(stage.obj("piece"));
            EXPECT_NEAR(stage.drawn("piece").x, moved.x, 1e-2);
            EXPECT_GT(std::abs(moved.x - piece.x) + std::abs(moved.y - piece.y), 10.0f);
        }
        stage.obj("IntroCamera").set_position({200, -100, -10});
        const pk::Vec2 moved = *stage.engine->screen_point_of(stage.obj("piece"));
        EXPECT_EQ(pk::Pointer::hit_test(*stage.engine, moved).get(), &stage.obj("piece"));
    }
}

}  // namespace

namespace {

// The parking rule: a template's collider parked out of reach lies wholly outside the square
// of kOutOfReach around the main camera's centre; one that reaches into it by any corner is
// within a finger's reach at some window shape.
TEST(ParkingRule, OnlyAColliderWhollyOutsideTheSquareIsParked) {
    EngineFixture f;
    f.scene("P",
            R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "circle_far", "position": [0, 2000, 0], "scale": [30, 30, 1],
         "components": [{"type": "CircleCollider", "radius": 2}]},
        {"name": "circle_edge", "position": [0, 1010, 0], "scale": [30, 30, 1],
         "components": [{"type": "CircleCollider", "radius": 2}]},
        {"name": "box_turned", "position": [1040, 0, 0], "rotation": 45, "scale": [100, 100, 1],
         "components": [{"type": "BoxCollider", "size": [1.5, 1.5]}]},
        {"name": "box_far", "position": [1040, 0, 0], "scale": [100, 100, 1],
         "components": [{"type": "BoxCollider", "size": [1.5, 0.5]}]},
        {"name": "polygon_far", "position": [-1100, -1100, 0], "scale": [40, 40, 1],
         "components": [{"type": "PolygonCollider", "points": [[0, 2], [2, -1], [-2, -1]]}]},
        {"name": "polygon_offset_in", "position": [-1100, 0, 0], "scale": [40, 40, 1],
         "components": [{"type": "PolygonCollider", "offset": [5, 0], "points": [[0, 2], [2, -1], [-2, -1]]}]}]},
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]}]})");
    ASSERT_TRUE(f.engine->load_scene_now("P"));
    const std::pair<const char*, bool> rows[] = {
        {"circle_far", true}, {"circle_edge", false}, {"box_turned", false},
        {"box_far", true},    {"polygon_far", true},  {"polygon_offset_in", false}};
    for (const auto& [name, parked] : rows)
        EXPECT_EQ(pk::parked_out_of_reach(*f.engine->find(name)->find<pk::Collider>(), {0, 0}),
                  parked)
            << name;
}

}  // namespace
