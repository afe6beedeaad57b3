// The draw list: what a frame shows, back to front, in which colour and where.
#include <gtest/gtest.h>

#include "engine/particles.h"
#include "engine_fixture.h"

namespace {

TEST(DrawList, OrdersBySortingOrderThenSceneOrderWithGroupsMasksAndParticles) {
    pk::testing::EngineFixture f;
    f.scene("D", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "background": "#BDE8FF"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "front", "components": [{"type": "Sprite", "picture": "shapes/shape_star", "order": 20}]},
        {"name": "piece", "components": [{"type": "Sprite", "picture": "shapes/shape_circle"}, {"type": "SortingGroup", "order": 10}],
         "children": [{"name": "face", "components": [{"type": "Sprite", "picture": "faces/kawaii_face", "order": -5,
                                                        "colour": [1, 1, 1, 0.5]}]}]},
        {"name": "back", "components": [{"type": "Sprite", "picture": "shapes/shape_square", "order": 0}]},
        {"name": "later_back", "components": [{"type": "Sprite", "picture": "shapes/shape_oval", "order": 0}]},
        {"name": "hidden", "active": false, "components": [{"type": "Sprite", "picture": "shapes/shape_oval", "order": 99}]},
        {"name": "broken", "components": [{"type": "Sprite", "picture": "shapes/no_such_picture", "order": 5}]},
        {"name": "window", "components": [{"type": "LayoutRect", "size_delta": [200, 100]}, {"type": "Mask"}], "children": [
          {"name": "clipped", "components": [{"type": "Sprite", "picture": "shapes/shape_star", "mask": "inside", "order": 1}]}]},
        {"name": "sparks", "components": [{"type": "Particles", "burst": 3, "order": 30}]},
        {"name": "label", "components": [{"type": "Text", "text": "Hello", "order": 25}]}]}]})");
    auto& e = *f.engine;
    ASSERT_TRUE(e.load_scene_now("D"));
    f.frames(2);
    const pk::DrawList& list = e.draw_list();
    EXPECT_TRUE(list.has_camera);
    EXPECT_EQ(list.background, (pk::Colour{189 / 255.0f, 232 / 255.0f, 1, 1}));
    std::vector<std::string> order;
    for (const auto& item : list.items) {
        const pk::SceneObject* o = e.world().get(item.object);
        order.push_back(o ? o->name() : "?");
    }
    const std::vector<std::string> expected = {"back", "later_back", "clipped", "piece", "face", "front",
                                               "label", "sparks", "sparks", "sparks"};
    EXPECT_EQ(order, expected);
    const auto& face = list.items[4];
    EXPECT_EQ(face.colour.a, 0.5f);
    EXPECT_EQ(face.order, 10);  // the group's order, not its own
    const auto& clipped = list.items[2];
    ASSERT_TRUE(clipped.clip);
    EXPECT_EQ(clipped.clip->left, -100);
    EXPECT_EQ(clipped.clip->top, 50);
    EXPECT_EQ(list.items[6].kind, pk::DrawItem::Kind::Text);
    // The missing picture is drawn as nothing and reported once, not every frame.
    f.frames(3);
    e.draw_list();
    int reports = 0;
    for (auto& line : e.trace().lines()) reports += line.find("no_such_picture") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
