// Every scene in assets/scenes at 9:16, 4:3, 16:10 and 21:9 on the window's own GL renderer
// under Xvfb, once its pictures have popped in: the frame as the window draws it (large
// pictures in tiles) holds the pixels of the same frame drawn again with every picture
// rasterised anew and whole. Where they differ the screen shows what no picture draws: a
// step at a tile's seam, a stray line that the loader draws one time and not the next.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/gl_window_suite.h"
#include "app/sdl/draw_list_renderer.h"
#include "app/sdl/frame_plan.h"
#include "app/sdl/picture_cache.h"
#include "app/sdl/text_renderer.h"
#include "game_run.h"
#include "shell/general.h"

// SDL's start-up loads D-Bus, which leaves a block behind at exit that is not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

// A pixel with a channel this far apart shows something else there; a step at a seam or a
// stray line runs on for dozens of them, where an edge that falls on a tile's side rounds
// differently in a few.
constexpr int kDifferent = 64;
constexpr long kVisiblePixels = 40;
// Where the pictures have popped in and settled in every scene that is not waiting on its
// intro camera.
constexpr double kSettledSeconds = 4.5;

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {
    {"9:16", 450, 800}, {"4:3", 1066, 800}, {"16:10", 1280, 800}, {"21:9", 1280, 548}};

std::vector<std::string> every_scene() {
    std::vector<std::string> scenes;
    for (const auto& entry : std::filesystem::directory_iterator(PK_ASSETS_DIR "/scenes"))
        if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

// The pictures whose quads may touch pixel (x, y), the one drawn last first.
std::string pictures_at(const pk::sdl::FramePlan& plan, int x, int y) {
    std::string out;
    for (auto it = plan.items.rbegin(); it != plan.items.rend(); ++it) {
        const pk::sdl::PixelRect& r = it->bounds;
        if (x < r.x0 || x >= r.x1 || y < r.y0 || y >= r.y1 || it->count == 0) continue;
        const std::string* picture = plan.quads[it->first].picture;
        if (picture) out += " " + *picture;
    }
    return out;
}

class PicturesOnScreen : public pk::testing::GlWindowSuite {
protected:
    std::vector<unsigned char> draw_and_read(pk::sdl::DrawListRenderer& drawing,
                                             const pk::DrawList& list, int w, int h) {
        drawing.draw(list, "en", w, h);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 3);
        SDL_RenderReadPixels(window_->renderer(), nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(),
                             w * 3);
        return pixels;
    }
};

TEST_F(PicturesOnScreen, EverySceneAtEveryShapeDrawsOnlyWhatItsPicturesDraw) {
    const std::vector<std::string> scenes = every_scene();
    ASSERT_GE(scenes.size(), 10u);
    for (const Shape& shape : kShapes) {
        open_gl_window(shape.width, shape.height);
        if (IsSkipped() || HasFatalFailure()) return;
        const int w = shape.width, h = shape.height;
        for (const std::string& scene : scenes) {
            SCOPED_TRACE(scene + " at " + shape.name);
            pk::shell::General::reset();
            auto engine = pk::testing::make_game_engine({});
            engine->set_screen_size(w, h);
            ASSERT_TRUE(engine->load_scene_now(scene));
            while (engine->time() < kSettledSeconds && engine->active_scene() == scene)
                engine->step(1.0 / 60.0);
            const pk::DrawList& list = engine->draw_list();
            pk::sdl::LogFn quiet = [](const std::string&) {};
            pk::sdl::TextRenderer texts(quiet);
            pk::sdl::PictureCache tiled(window_->renderer(), engine->resources(), quiet);
            pk::sdl::PictureCache whole(window_->renderer(), engine->resources(), quiet);
            for (pk::sdl::PictureCache* cache : {&tiled, &whole})
                cache->set_max_texture_size(window_->max_texture_size());
            whole.set_largest_whole(window_->max_texture_size() - 2);
            pk::sdl::DrawListRenderer in_tiles(window_->renderer(), tiled, texts);
            pk::sdl::DrawListRenderer drawn_whole(window_->renderer(), whole, texts);
            const auto a = draw_and_read(in_tiles, list, w, h);
            const auto b = draw_and_read(drawn_whole, list, w, h);
            int first_x = 0, first_y = 0;
            long differ = 0;
            int left = w, top = h, right = -1, bottom = -1;
            for (std::size_t i = 0; i < a.size(); i += 3) {
                if (std::abs(a[i] - b[i]) < kDifferent &&
                    std::abs(a[i + 1] - b[i + 1]) < kDifferent &&
                    std::abs(a[i + 2] - b[i + 2]) < kDifferent)
                    continue;
                const int p = static_cast<int>(i / 3), x = p % w, y = p / w;
                if (differ++ == 0) {
                    first_x = x;
                    first_y = y;
                }
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            if (differ < kVisiblePixels) continue;
            ADD_FAILURE() << differ << " pixels differ between (" << left << ", " << top
                          << ") and (" << right << ", " << bottom << ") of " << w << " x " << h
                          << "; pictures at (" << first_x << ", " << first_y
                          << "), the top one first:"
                          << pictures_at(in_tiles.plan(list, "en", w, h), first_x, first_y);
        }
    }
}

}  // namespace
