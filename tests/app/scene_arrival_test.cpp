// A scene's pictures where no thread rasterises them (the browser), on a software renderer:
// a raster budget leaves what it has no time for wanted; the scene expected next is built in
// one frame, planned in the next and rasterised a little a frame after that, so that the
// frame showing it finds its tiles made; and a frame of a scene that comes is drawn only
// once every picture it shows is there, the frame before staying meanwhile.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "app/sdl/draw_list_renderer.h"
#include "app/sdl/frame_cache.h"
#include "app/sdl/picture_cache.h"
#include "app/sdl/scene_ahead.h"
#include "shell/general.h"
#include "tests/app/software_target.h"
#include "tests/game_run.h"

namespace {

constexpr int kWidth = 640, kHeight = 400;
constexpr double kUnlimited = std::numeric_limits<double>::infinity();
const pk::sdl::LogFn kQuiet = [](const std::string&) {};

std::unique_ptr<pk::EngineHost> engine_at(const std::string& scene) {
    pk::shell::General::reset();
    auto engine = pk::testing::make_game_engine({});
    engine->set_screen_size(kWidth, kHeight);
    if (!engine->load_scene_now(scene)) return nullptr;
    return engine;
}

class SceneArrival : public ::testing::Test {
protected:
    ~SceneArrival() override { pk::shell::General::reset(); }
    SoftwareTarget target{kWidth, kHeight};
    std::unique_ptr<pk::EngineHost> engine = engine_at("MainScene");
    pk::sdl::PictureCache pictures{target.renderer, engine->resources(), kQuiet, 0};
    pk::sdl::TextRenderer texts{kQuiet};
    pk::sdl::DrawListRenderer drawing{target.renderer, pictures, texts};
};

TEST_F(SceneArrival, ABudgetRasterisesABatchAtATimeAndLeavesTheRestWanted) {
    pk::sdl::FramePlanner planner(target.renderer, pictures, texts);
    pictures.set_raster_budget(0);
    EXPECT_FALSE(planner.plan(engine->draw_list(), "en", kWidth, kHeight).complete);
    const std::size_t wanted = pictures.to_rasterise();
    ASSERT_GT(wanted, 5u) << "the map wants a good many tiles";
    EXPECT_EQ(pictures.rasterisations(), 0u) << "a budget of nothing rasterised something";
    // The smallest budget still rasterises a batch, one job without threads.
    pictures.set_raster_budget(1e-9);
    pictures.make_wanted();
    EXPECT_EQ(pictures.rasterisations(), 1u);
    EXPECT_EQ(pictures.to_rasterise(), wanted - 1);
    pictures.set_raster_budget(kUnlimited);
    EXPECT_TRUE(planner.plan(engine->draw_list(), "en", kWidth, kHeight).complete);
    EXPECT_EQ(pictures.to_rasterise(), 0u);
}

TEST_F(SceneArrival, WithoutThreadsTheSceneToComeIsMadeReadyOverFramesAndHandedOver) {
    pk::sdl::SceneAhead ahead(
        [](const std::string& scene, int, int) {
            auto preview = engine_at(scene);
            return preview;
        },
        false);
    ahead.prepare("Game_7_Scene", kWidth, kHeight, "en");
    for (const char* frame : {"built the scene", "planned it"}) {
        ahead.tidy(pictures);
        EXPECT_EQ(ahead.tiles_rasterised() + ahead.textures_made(), 0u)
            << "the frame that " << frame << " rasterised too";
    }
    // Then a tile or two a frame, until all are made.
    int frames = 0;
    for (int still = 0; frames < 2000 && still < 50; ++frames) {
        const std::size_t before = ahead.textures_made();
        ahead.tidy(pictures);
        const std::size_t made = ahead.textures_made() - before;
        EXPECT_LE(made, 2u) << "frame " << frames;
        still = made == 0 ? still + 1 : 0;
    }
    EXPECT_GT(ahead.textures_made(), 10u);
    EXPECT_GT(frames, 10) << "made ready in a few frames: not a little at a time";
    const std::size_t rasterised = pictures.rasterisations();
    ahead.hand_over(pictures);
    // The scene comes: its first frame finds what was made ready.
    auto game = engine_at("Game_7_Scene");
    pk::sdl::FramePlanner planner(target.renderer, pictures, texts);
    EXPECT_TRUE(planner.plan(game->draw_list(), "en", kWidth, kHeight).complete);
    EXPECT_EQ(pictures.rasterisations(), rasterised) << "the frame showing it rasterised";
}

TEST_F(SceneArrival, AFrameThatMustBeWholeWaitsForItsPicturesAndDrawsNothingMeanwhile) {
    pk::sdl::FrameCache cache(target.renderer, drawing, pk::sdl::FrameCache::Keep::Nothing,
                              nullptr);
    int held = 0;
    for (;;) {
        pictures.set_raster_budget(1e-9);  // a frame's budget: one tile
        if (held == 1000 || cache.draw(engine->draw_list(), "en", kWidth, kHeight, true)) break;
        ASSERT_TRUE(cache.waiting_for_pictures());
        ++held;
    }
    EXPECT_FALSE(cache.waiting_for_pictures());
    EXPECT_GT(held, 5) << "the map's many tiles came in a few frames of one tile each";
    EXPECT_EQ(static_cast<std::size_t>(held), pictures.rasterisations() - 1)
        << "a frame held rasterised other than one tile";
    // Not required whole: drawn at once with what there is.
    auto game = engine_at("Game_7_Scene");
    EXPECT_TRUE(cache.draw(game->draw_list(), "en", kWidth, kHeight));
    EXPECT_FALSE(cache.waiting_for_pictures());
}

}  // namespace
