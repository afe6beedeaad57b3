// Layout rectangles under the Canvas: anchored positions live in the local position, and
// anchored elements keep to their screen edge when the screen's aspect changes, and those
// measured on the design area keep their place in the world instead.
#include "engine/layout_rect.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using pk::testing::EngineFixture;

TEST(LayoutRect, AnchorsFollowTheScreenAndAgreeWithTheLocalPosition) {
    EngineFixture f;
    f.scene("L",
            R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "centre", "components": [{"type": "LayoutRect", "anchored_position": [-295, 100]}]},
        {"name": "top_right", "components": [{"type": "LayoutRect", "anchor_min": [1, 1], "anchor_max": [1, 1],
                                                "anchored_position": [-120, -60]}]},
        {"name": "stretched", "components": [{"type": "LayoutRect", "anchor_min": [0, 0], "anchor_max": [1, 1],
                                                "size_delta": [0, 0]}]}]}]})");
    auto& e = *f.engine;  // 1280 x 800: the canvas is 1280 x 800 units
    ASSERT_TRUE(e.load_scene_now("L"));
    auto centre = e.find("centre"), corner = e.find("top_right"), stretched = e.find("stretched");
    EXPECT_EQ(centre->local_position(), (pk::Vec3{-295, 100, 0}));
    EXPECT_EQ(corner->local_position(), (pk::Vec3{640 - 120, 400 - 60, 0}));

    // A tween or code moving the object moves its anchored position with it.
    corner->set_local_position({500, 300, 0});
    EXPECT_EQ(corner->get<pk::LayoutRect>().anchored_position(), (pk::Vec2{-140, -100}));

    // A 19.5:9 phone: the canvas keeps its height, its width follows; the corner stays in its
    // corner.
    e.set_screen_size(1950, 900);
    const float width = 800.0f * 1950 / 900;
    EXPECT_NEAR(corner->local_position().x, width / 2 - 140, 1e-3);
    EXPECT_NEAR(corner->local_position().y, 300, 1e-3);
    EXPECT_EQ(centre->local_position(), (pk::Vec3{-295, 100, 0}));
    EXPECT_NEAR(stretched->get<pk::LayoutRect>().size().x, width, 1e-3);
    EXPECT_NEAR(stretched->get<pk::LayoutRect>().size().y, 800, 1e-3);

    // A 4:3 tablet.
    e.set_screen_size(1024, 768);
    EXPECT_NEAR(corner->local_position().x, 800.0f * 4 / 3 / 2 - 140, 1e-3);
}

// A piece anchored off the middle on the design area stands where it stands at 4:3 at every
// shape, through a live resize and in its copies, whichever order the file gives the fields;
// a new anchor set later is measured on the design area too.
TEST(LayoutRect, AnchorsOnTheDesignAreaKeepTheirPlaceInTheWorld) {
    EngineFixture f;
    f.scene("D",
            R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "before", "components": [{"type": "LayoutRect", "anchor_min": [0.32, 0.72], "anchor_max": [0.32, 0.72],
                                            "in_design_area": true, "anchored_position": [-90, -100]}]},
        {"name": "after", "components": [{"type": "LayoutRect", "anchor_min": [0.32, 0.72], "anchor_max": [0.32, 0.72],
                                           "anchored_position": [-90, -100], "in_design_area": true}]},
        {"name": "screen", "components": [{"type": "LayoutRect", "anchor_min": [0.32, 0.72], "anchor_max": [0.32, 0.72],
                                            "anchored_position": [-90, -100]}]}]}]})");
    auto& e = *f.engine;
    e.set_screen_size(1024, 768);
    ASSERT_TRUE(e.load_scene_now("D"));
    const float design_w = 800.0f * 4 / 3;
    const pk::Vec3 at43{(0.32f - 0.5f) * design_w - 90, (0.72f - 0.5f) * 800 - 100, 0};
    for (const char* name : {"before", "after", "screen"}) {
        EXPECT_NEAR(e.find(name)->local_position().x, at43.x, 1e-3) << name;
        EXPECT_NEAR(e.find(name)->local_position().y, at43.y, 1e-3) << name;
    }
    pk::SceneObject& copy = e.copy(*e.find("before"), &*e.find("Canvas"));
    copy.get<pk::LayoutRect>().set_anchored_position({-90, -230});

    for (auto [w, h] : {std::pair{608, 1080}, std::pair{1920, 820}}) {
        e.set_screen_size(w, h);
        const pk::Vec2 canvas = e.find("Canvas")->get<pk::Canvas>().size();
        for (const char* name : {"before", "after"}) {
            EXPECT_NEAR(e.find(name)->local_position().x, at43.x, 1e-3)
                << name << " at " << w << "x" << h;
            EXPECT_NEAR(e.find(name)->local_position().y, at43.y, 1e-3)
                << name << " at " << w << "x" << h;
        }
        EXPECT_NEAR(copy.local_position().y, at43.y - 130, 1e-3);
        // Left to the screen, the same anchors move with the growing Canvas.
        EXPECT_NEAR(e.find("screen")->local_position().x, (0.32f - 0.5f) * canvas.x - 90, 1e-3);
        EXPECT_NEAR(e.find("screen")->local_position().y, (0.72f - 0.5f) * canvas.y - 100, 1e-3);
    }

    // Parked at the top centre, as a piece over the meal is: the top of the design area.
    auto& rect = copy.get<pk::LayoutRect>();
    rect.anchor_min = rect.anchor_max = {0.5f, 1};
    rect.set_anchored_position({110, -120});
    EXPECT_NEAR(copy.local_position().x, 110, 1e-3);
    EXPECT_NEAR(copy.local_position().y, 400 - 120, 1e-3);
}

}  // namespace
