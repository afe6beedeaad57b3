// The soup and the fruit salad at the end of their recipes, played by their headless scripts:
// every piece of food in the meal is clipped to the inside of the pot or bowl and rests in
// the liquid, where a child sees it float, not hanging in the air above it or sticking out
// over the back rim.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "games/shape_game_fixture.h"

namespace {

using pk::testing::ShapeGame;

// A picture rasterised to read its alpha at points of its own frame.
class PictureAlpha {
public:
    PictureAlpha(pk::EngineHost& e, const std::string& picture) {
        const auto file = e.resources().resource(picture, ".svg");
        const auto size = e.resources().picture_size(picture);
        if (!file || !size) return;
        size_ = *size;
        SDL_RWops* rw = SDL_RWFromFile(file->string().c_str(), "rb");
        if (!rw) return;
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 400, static_cast<int>(400 * size_.y / size_.x));
        SDL_RWclose(rw);
        if (s) surface_.reset(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(s);
    }
    bool ok() const { return static_cast<bool>(surface_); }
    // At (x, y) of the picture's frame, its centre at (0, 0) and y up.
    int at(float x, float y) const {
        const int px = static_cast<int>((x / size_.x + 0.5f) * surface_->w);
        const int py = static_cast<int>((0.5f - y / size_.y) * surface_->h);
        if (px < 0 || py < 0 || px >= surface_->w || py >= surface_->h) return 0;
        return at_pixel(px, py);
    }
    // The frame's y of the picture's topmost drawn row.
    float top() const {
        for (int py = 0; py < surface_->h; ++py) {
            for (int px = 0; px < surface_->w; ++px) {
                if (at_pixel(px, py) >= 128)
                    return (0.5f - static_cast<float>(py) / surface_->h) * size_.y;
            }
        }
        return -size_.y / 2;
    }

private:
    int at_pixel(int px, int py) const {
        return static_cast<const Uint8*>(surface_->pixels)[py * surface_->pitch + px * 4 + 3];
    }
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
    pk::Vec2 size_{};
};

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
