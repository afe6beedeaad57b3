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
    // BD, E8 and FF in hexadecimal are 189, 232 and 255, each scaled to the range 0 to 1.
    EXPECT_EQ(list.background, (pk::Colour{189 / 255.0f, 232 / 255.0f, 1, 1}));
    std::vector<std::string> order;
    for (const auto& item : list.items) {
        // Items refer to their object by id; the "?" makes a failed lookup show up in the
        // comparison instead of dereferencing null.
        const pk::SceneObject* o = e.world().get(item.object);
        order.push_back(o ? o->name() : "?");
    }
    // By order: back and later_back tie at 0 and keep scene order, clipped has 1, piece and face
    // share the group's 10, front has 20, label 25, and the burst of 3 sparks 30. Face follows
    // piece despite its own -5. The inactive "hidden" and the pictureless "broken" add no item.
    const std::vector<std::string> expected = {"back",   "later_back", "clipped", "piece",
                                               "face",   "front",      "label",   "sparks",
                                               "sparks", "sparks"};
    EXPECT_EQ(order, expected);
    // The fixed indices here and below are positions in the expected order above: 4 is face, 2
    // clipped, 0 back and 6 label.
    const auto& face = list.items[4];
    EXPECT_EQ(face.colour.a, 0.5f);
    EXPECT_EQ(face.order, 10);  // the group's order, not its own
    const auto& clipped = list.items[2];
    // The mask sits on the parent itself here, and the child asks for it with "inside".
    EXPECT_EQ(list.masked_by(clipped), std::vector<pk::ObjectId>{e.find("window")->id()});
    EXPECT_EQ(list.mask_shapes[0].size,
              (pk::Vec2{200, 100}));  // a mask without a picture: its rectangle
    EXPECT_TRUE(list.masked_by(list.items[0]).empty());
    EXPECT_EQ(list.items[6].kind, pk::DrawItem::Kind::Text);
    // The missing picture is drawn as nothing and reported once, not every frame.
    f.frames(3);
    // Asks for the list once more after further frames, so that a report made on each build would
    // be counted twice or more.
    e.draw_list();
    int reports = 0;
    for (auto& line : e.trace().lines())
        reports += line.find("no_such_picture") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// The masks a sprite is clipped by, as a cooking scene lays them out: a glass clips its
// liquid with a mask on one of its children, the meal its food with a mask beside the slots.
TEST(DrawList, MasksClipTheInsideSpritesOfTheirParentsSubtree) {
    pk::testing::EngineFixture f;
    // The masks differ in where they sit relative to the sprite: beside it (glass, Meal), beside
    // an ancestor (carrot), nearer than another scope's (lid), absent, switched off, or without a
    // usable picture (lost). The glass also has a rotation and scale of its own, which the checks
    // on the copied mask use at the end.
    f.scene("M", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "glass", "position": [-200, 0], "rotation": 30, "scale": 20,
         "components": [{"type": "Sprite", "picture": "shapes/shape_square", "order": 10}], "children": [
          {"name": "glass_inside", "components": [{"type": "Mask", "picture": "shapes/shape_circle"}]},
          {"name": "glass_mask", "components": [{"type": "Sprite", "picture": "shapes/shape_square", "mask": "inside", "order": 9}]}]},
        {"name": "Meal", "children": [
          {"name": "MealMask", "scale": 40, "components": [{"type": "Mask", "picture": "shapes/shape_oval"}]},
          {"name": "MealRim", "scale": 40, "components": [{"type": "Mask", "picture": "shapes/shape_circle"}]},
          {"name": "meal_ingredient_1_1", "components": [{"type": "Sprite", "picture": "shapes/shape_circle", "mask": "inside"}],
           "children": [
            {"name": "carrot", "components": [{"type": "Sprite", "picture": "shapes/shape_star", "mask": "inside"}]},
            {"name": "loose", "components": [{"type": "Sprite", "picture": "shapes/shape_star", "mask": "none"}]},
            {"name": "lid", "children": [
              {"name": "lid_mask", "components": [{"type": "Mask", "picture": "shapes/shape_square"}]},
              {"name": "lid_food", "components": [{"type": "Sprite", "picture": "shapes/shape_star", "mask": 1}]}]}]}]},
        {"name": "unmasked", "components": [{"type": "Sprite", "picture": "shapes/shape_star", "mask": "inside"}]},
        {"name": "switched_off", "children": [
          {"name": "off", "active": false, "components": [{"type": "Mask"}]},
          {"name": "disabled", "components": [{"type": "Mask", "enabled": false}]},
          {"name": "off_food", "components": [{"type": "Sprite", "picture": "shapes/shape_star", "mask": "inside"}]}]},
        {"name": "lost", "children": [
          {"name": "lost_mask", "components": [{"type": "Mask", "picture": "shapes/no_such_mask"}]},
          {"name": "lost_food", "components": [{"type": "Sprite", "picture": "shapes/shape_star", "mask": "inside"}]}]}]}]})");
    auto& e = *f.engine;
    ASSERT_TRUE(e.load_scene_now("M"));
    // A second glass, as the cooking game copies one per piece: its liquid is clipped by its own
    // mask.
    pk::SceneObject& copy = e.copy(*e.find("glass"), e.find("Canvas").get());
    // Only the position is changed; the copy keeps the glass's rotation of 30 and scale of 20.
    copy.set_local_position({200, 0, 0});
    f.frames(2);
    const pk::DrawList& list = e.draw_list();
    // The written return type keeps a reference into the list, where plain auto would return a
    // copy of the item.
    auto item_of = [&](const pk::SceneObject& o) -> const pk::DrawItem& {
        for (const auto& item : list.items)
            if (item.object == o.id()) return item;
        // ADD_FAILURE does not leave the function, so some item must still be returned; the first
        // one stands in, which needs a list that is not empty.
        ADD_FAILURE() << "no item for " << o.path();
        return list.items.front();
    };
    auto masks_of = [&](const pk::SceneObject& o) {
        std::vector<std::string> names;
        for (pk::ObjectId id : list.masked_by(item_of(o)))
            names.push_back(e.world().get(id)->name());
        return names;
    };
    using Names = std::vector<std::string>;
    auto meal = e.find("Meal");
    auto slot = meal->child("meal_ingredient_1_1");
    EXPECT_EQ(masks_of(*e.find("glass")->child("glass_mask")), Names{"glass_inside"});
    EXPECT_TRUE(masks_of(*e.find("glass")).empty())
        << "the glass itself does not ask to be clipped";
    // Both masks among Meal's children apply together, listed in scene order.
    EXPECT_EQ(masks_of(*slot), (Names{"MealMask", "MealRim"}));
    // The slot has no mask among its own children, so carrot's search goes on up to Meal and finds
    // the same two.
    EXPECT_EQ(masks_of(*slot->child("carrot")), (Names{"MealMask", "MealRim"}));
    EXPECT_TRUE(masks_of(*slot->child("loose")).empty());
    // lid_food gives its mask as the number 1 and is expected to be clipped just like the sprites
    // that say "inside".
    EXPECT_EQ(masks_of(*slot->child("lid/lid_food")), Names{"lid_mask"})
        << "a nearer scope's masks replace the meal's";
    // Masks do exist deeper under Canvas, in the glass and the meal, but they reach only their own
    // parent's subtree.
    EXPECT_TRUE(masks_of(*e.find("unmasked")).empty()) << "no mask in any scope: drawn whole";
    EXPECT_TRUE(masks_of(*e.find("off_food")).empty())
        << "inactive and disabled masks clip nothing";
    const pk::DrawItem& lost = item_of(*e.find("lost_food"));
    // A negative index means no clipping, so the sprite is drawn whole; a valid index to a set
    // with count 0 means clipped to nothing. The ASSERT has to come before the index is cast to an
    // unsigned type and used below.
    ASSERT_GE(lost.mask, 0) << "a mask whose picture is missing still clips, to nothing";
    EXPECT_EQ(list.masks[static_cast<std::size_t>(lost.mask)].count, 0u);

    const pk::DrawItem& copied_liquid = item_of(*copy.child("glass_mask"));
    const auto copied_masks = list.masked_by(copied_liquid);
    ASSERT_EQ(copied_masks.size(), 1u);
    // Compared by id, because the masks of both glasses have the name glass_inside and a name
    // would not tell them apart.
    EXPECT_EQ(copied_masks[0], copy.child("glass_inside")->id());
    // The mask moves, turns and scales with its object.
    const pk::MaskShape* shape = nullptr;
    // mask_shapes holds the shapes of the whole list, so the copy's own is looked up by its
    // object's id.
    for (const auto& s : list.mask_shapes)
        if (s.object == copied_masks[0]) shape = &s;
    ASSERT_TRUE(shape);
    // glass_inside has no position, rotation or scale of its own, so these values come from the
    // copied glass above it: moved to x 200, turned by 30 and scaled by 20.
    EXPECT_EQ(shape->transform.tx, 200);
    EXPECT_NEAR(shape->transform.rotation_degrees(), 30, 1e-4);
    EXPECT_NEAR(shape->transform.lossy_scale().x, 20, 1e-4);
    EXPECT_EQ(*shape->picture, "shapes/shape_circle");
}

}  // namespace
