// Layout rectangles under the Canvas: anchored positions live in the local position, and
// anchored elements keep to their screen edge when the screen's aspect changes.
#include <gtest/gtest.h>

#include "engine/layout_rect.h"
#include "engine_fixture.h"

namespace {

using pk::testing::EngineFixture;

TEST(LayoutRect, AnchorsFollowTheScreenAndAgreeWithTheLocalPosition) {
    EngineFixture f;
    f.scene("L", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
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

    // A 19.5:9 phone: the canvas keeps its height, its width follows; the corner stays in its corner.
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

}  // namespace
