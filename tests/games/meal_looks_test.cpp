// The soup and the fruit salad at the end of their recipes, played by their headless scripts:
// every piece of food in the meal is clipped to the inside of the pot or bowl and rests in
// the liquid, where a child sees it float, not hanging in the air above it or sticking out
// over the back rim.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/draw_list.h"
#include "games/picture_alpha.h"
#include "games/shape_game_fixture.h"

namespace {

using pk::testing::PictureAlpha;
using pk::testing::ShapeGame;

bool starts_with(const std::string& s, const std::string& head) {
    return s.rfind(head, 0) == 0;
}

TEST(MealLooks, FoodRestsInTheLiquidInsideThePotOrBowl) {
    struct Case {
        const char* scene;
        const char* script;
    };
    const Case cases[] = {
        {"Game_8_Scene", PK_SOURCE_DIR "/tests/games/scripts/game8_full_run.txt"},
        {"Game_9_Scene", PK_SOURCE_DIR "/tests/games/scripts/game9_full_run.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::ifstream in(c.script);
        const auto commands = pk::app::parse_script(in);
        ShapeGame g;
        g.load("MainScene");
        // Up to the last piece of the recipe, while the meal is still on the screen.
        std::size_t last_release = 0;
        for (std::size_t i = 0; i < commands.size(); ++i)
            if (commands[i].kind == pk::app::ScriptCommand::Kind::Release) last_release = i;
        for (std::size_t i = 0; i <= last_release; ++i) g.driver->run(commands[i]);
        g.wait(1.5);
        ASSERT_EQ(g.engine->active_scene(), c.scene);
        pk::EngineHost& e = *g.engine;
        const pk::DrawList& list = e.draw_list();
        const pk::SceneObject& mask = *g.object("Meal").child("MealMask");
        const PictureAlpha inside(e, mask.get<pk::Mask>().picture);
        ASSERT_TRUE(inside.ok());
        // The liquid's surface: the top of the highest liquid drawn in the meal.
        float surface = -1e9f;
        for (const pk::DrawItem& item : list.items) {
            const pk::SceneObject* o = e.world().get(item.object);
            if (!o || !item.picture || !starts_with(o->path(), "Canvas/Meal/meal_ingredient_") ||
                !starts_with(*item.picture, "cooking/") || item.colour.a <= 0)
                continue;
            const PictureAlpha liquid(e, *item.picture);
            ASSERT_TRUE(liquid.ok());
            surface = std::max(surface, item.transform.apply({0, liquid.top(), 0}).y);
        }
        ASSERT_GT(surface, -1e9f) << "a liquid is in the meal";
        int food = 0;
        for (const pk::DrawItem& item : list.items) {
            const pk::SceneObject* o = e.world().get(item.object);
            if (!o || !item.picture || !starts_with(*item.picture, "objects/") ||
                !starts_with(o->path(), "Canvas/Meal/") || item.colour.a <= 0 ||
                o->lossy_scale().x <= 0)
                continue;
            ++food;
            SCOPED_TRACE(o->path());
            const pk::Vec3 centre = item.transform.apply({0, 0, 0});
            const pk::Vec3 in_mask = mask.world_matrix().inverse().apply(centre);
            EXPECT_GE(inside.at(in_mask.x, in_mask.y), 128) << "inside the pot or bowl";
            const float half = item.size.y * std::abs(o->lossy_scale().y) / 2;
            EXPECT_LE(centre.y, surface + half / 2) << "resting in the liquid, not above it";
            std::vector<pk::ObjectId> masks = list.masked_by(item);
            EXPECT_TRUE(std::find(masks.begin(), masks.end(), mask.id()) != masks.end())
                << "clipped to the inside";
        }
        EXPECT_GE(food, 6) << "the food of the recipe is in the meal";
    }
}

}  // namespace
