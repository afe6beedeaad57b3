// The frame cache draws only what changed: which rectangles a change damages, and, over every
// scene in assets/scenes played for a few seconds with a press and a drag on the window's own
// GL renderer under Xvfb, that the frame it keeps (in a texture, and in the back buffer where
// changed rectangles can be shown alone) has the pixels of the same frame drawn whole into
// the same kind of target.
#include "app/sdl/frame_cache.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/gl_window_suite.h"
#include "app/sdl/damage.h"
#include "app/sdl/draw_list_renderer.h"
#include "app/sdl/partial_present.h"
#include "app/sdl/window.h"
#include "game_run.h"

// Under the sanitizers: D-Bus, which SDL's start-up loads, leaves a block behind at exit that
// is not ours. (SDL is never quit here: unloading the GL driver at exit would strand its
// blocks too.)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

using pk::sdl::Damage;
using pk::sdl::DrawnLook;
using pk::sdl::PixelRect;

// ---------------------------------------------------------------- damage

constexpr int kScreenW = 1000, kScreenH = 800;
const PixelRect kScreen{0, 0, kScreenW, kScreenH};

std::vector<PixelRect> damage_after(const std::vector<DrawnLook>& before,
                                    const std::vector<DrawnLook>& after,
                                    std::uint64_t look_before = 1, std::uint64_t look_after = 1) {
    Damage d;
    d.update(look_before, kScreenW, kScreenH, before);
    return d.update(look_after, kScreenW, kScreenH, after);
}

long long area(const std::vector<PixelRect>& rects) {
    long long a = 0;
    for (const PixelRect& r : rects) a += r.area();
    return a;
}

bool covers(const std::vector<PixelRect>& rects, const PixelRect& want) {
    // Every pixel of `want` in some rectangle (rectangles are few and small here).
    for (int y = want.y0; y < want.y1; ++y)
        for (int x = want.x0; x < want.x1; ++x) {
            bool in = false;
            for (const PixelRect& r : rects)
                in = in || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
            if (!in) return false;
        }
    return true;
}

const PixelRect kSky{0, 0, 1000, 800}, kDuck{600, 500, 700, 600}, kBear{100, 400, 250, 700},
    kDuckMoved{605, 500, 705, 600};

TEST(Damage, OnlyWhatChangedIsDrawnAgain) {
    const std::vector<DrawnLook> map{{10, kSky}, {20, kBear}, {30, kDuck}};
    struct Case {
        const char* what;
        std::vector<DrawnLook> next;
        std::uint64_t frame_look;
        std::vector<PixelRect> must_cover;
        long long at_most;  // pixels
    };
    const Case cases[] = {
        {"nothing changed", map, 1, {}, 0},
        {"the duck moved: where it was and where it is",
         {{10, kSky}, {20, kBear}, {31, kDuckMoved}},
         1,
         {kDuck, kDuckMoved},
         kDuck.united(kDuckMoved).area() + 64 * 64},
        {"the bear left", {{10, kSky}, {30, kDuck}}, 1, {kBear}, kBear.area()},
        {"a star came",
         {{10, kSky}, {20, kBear}, {30, kDuck}, {40, {300, 300, 340, 340}}},
         1,
         {{300, 300, 340, 340}},
         40 * 40},
        {"bear and duck swapped their order",
         {{10, kSky}, {30, kDuck}, {20, kBear}},
         1,
         {},
         kBear.area()},
        {"the camera moved", map, 2, {kScreen}, kScreen.area()},
    };
    for (const Case& c : cases) {
        const auto rects = damage_after(map, c.next, 1, c.frame_look);
        for (const PixelRect& r : c.must_cover) EXPECT_TRUE(covers(rects, r)) << c.what;
        EXPECT_LE(area(rects), c.at_most) << c.what;
        if (c.at_most > 0) {
            EXPECT_GT(area(rects), 0) << c.what;
        }
    }
}

TEST(Damage, ManySmallChangesDrawTheScreenOnceAndTheFirstFrameIsWhole) {
    Damage d;
    EXPECT_EQ(d.update(1, kScreenW, kScreenH, {}), std::vector<PixelRect>{kScreen})
        << "the first frame";
    std::vector<DrawnLook> pile, fallen;
    for (int i = 0; i < 200; ++i) {
        const int x = (i * 97) % 960, y = (i * 53) % 760;
        pile.push_back({static_cast<std::uint64_t>(i), {x, y, x + 40, y + 40}});
        fallen.push_back({static_cast<std::uint64_t>(1000 + i), {x, y + 3, x + 40, y + 43}});
    }
    d.update(1, kScreenW, kScreenH, pile);
    EXPECT_EQ(d.update(1, kScreenW, kScreenH, fallen), std::vector<PixelRect>{kScreen});
    d.invalidate();
    EXPECT_EQ(d.update(1, kScreenW, kScreenH, fallen), std::vector<PixelRect>{kScreen})
        << "after invalidate()";
}

// ---------------------------------------------------------------- every scene, pixel for pixel

class EveryScene : public pk::testing::GlWindowSuite {
protected:
    void SetUp() override {
        open_gl_window(kWidth, kHeight);
        if (IsSkipped() || HasFatalFailure()) return;
        whole_ = SDL_CreateTexture(window_->renderer(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        ASSERT_NE(whole_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (whole_) SDL_DestroyTexture(whole_);
    }

    std::vector<unsigned char> read(SDL_Texture* target) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth * kHeight) * 3);
        SDL_SetRenderTarget(window_->renderer(), target);
        SDL_RenderReadPixels(window_->renderer(), nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(),
                             kWidth * 3);
        SDL_SetRenderTarget(window_->renderer(), nullptr);
        return pixels;
    }

    // Plays every scene, drawing its frames through a cache that keeps them as `keep` asks,
    // and compares the kept frame with the frame drawn whole now and then.
    void play_every_scene(pk::sdl::FrameCache::Keep keep) {
        std::vector<std::string> scenes;
        for (const auto& entry : std::filesystem::directory_iterator(PK_ASSETS_DIR "/scenes"))
            if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
        std::sort(scenes.begin(), scenes.end());
        ASSERT_GE(scenes.size(), 10u);
        for (const std::string& scene : scenes) {
            SCOPED_TRACE(scene);
            pk::shell::General::reset();
            auto engine = pk::testing::make_game_engine({});
            engine->set_screen_size(kWidth, kHeight);
            ASSERT_TRUE(engine->load_scene_now(scene));
            pk::sdl::LogFn quiet = [](const std::string&) {};
            pk::sdl::PictureCache pictures(window_->renderer(), engine->resources(), quiet);
            pk::sdl::TextRenderer texts(quiet);
            pk::sdl::DrawListRenderer drawing(window_->renderer(), pictures, texts);
            auto partial =
                keep == pk::sdl::FrameCache::Keep::BackBuffer
                    ? pk::sdl::PartialPresent::open(window_->window(), window_->renderer())
                    : nullptr;
            pk::sdl::FrameCache cache(window_->renderer(), drawing, keep, std::move(partial));
            if (cache.keep() != keep) GTEST_SKIP() << "this renderer cannot keep frames that way";
            int mismatches = 0;
            for (int frame = 1; frame <= kFrames && mismatches == 0; ++frame) {
                // A press in the middle of the screen at 1 s, dragged to the right, let go.
                if (frame == 60) engine->pointer().press({kWidth / 2.0f, kHeight / 2.0f});
                if (frame > 60 && frame <= 75)
                    engine->pointer().move({kWidth / 2.0f + 4.0f * (frame - 60), kHeight / 2.0f});
                if (frame == 90) engine->pointer().release();
                engine->step(1.0 / 60.0);
                if (frame % 3 != 0) continue;
                const pk::DrawList& list = engine->draw_list();
                cache.draw(list, "en", kWidth, kHeight);
                pictures.end_frame();
                texts.end_frame();
                if (frame % 30 == 0) {
                    cache.to_window();
                    const auto kept = read(nullptr);
                    // Drawn whole into the same kind of target: a texture target is drawn
                    // upside down, which moves a pixel on an edge to the other side of it.
                    SDL_Texture* target =
                        keep == pk::sdl::FrameCache::Keep::Texture ? whole_ : nullptr;
                    SDL_SetRenderTarget(window_->renderer(), target);
                    drawing.draw(list, "en", kWidth, kHeight);
                    SDL_SetRenderTarget(window_->renderer(), nullptr);
                    const auto whole = read(target);
                    // The back buffer now holds the frame drawn whole, not the one kept.
                    if (!target) cache.invalidate();
                    for (std::size_t i = 0; i < kept.size() && mismatches < 3; ++i) {
                        if (std::abs(kept[i] - whole[i]) <= kRounding) continue;
                        const auto pixel = static_cast<int>(i / 3);
                        ADD_FAILURE() << "at " << frame / 60.0 << " s, pixel (" << pixel % kWidth
                                      << ", " << pixel / kWidth << ") channel " << i % 3
                                      << ": kept " << int(kept[i]) << ", drawn whole "
                                      << int(whole[i]) << " (" << engine->active_scene() << ")";
                        ++mismatches;
                    }
                }
                // A texture's present swaps, which waits for the display: its frame is kept anyway.
                if (keep == pk::sdl::FrameCache::Keep::BackBuffer) cache.present();
            }
        }
    }

    static constexpr int kWidth = 640, kHeight = 400, kFrames = 150, kRounding = 1;
    SDL_Texture* whole_ = nullptr;
};

TEST_F(EveryScene, AFrameKeptInATextureHasThePixelsOfTheFrameDrawnWhole) {
    play_every_scene(pk::sdl::FrameCache::Keep::Texture);
}

TEST_F(EveryScene, AFrameKeptInTheBackBufferHasThePixelsOfTheFrameDrawnWhole) {
    play_every_scene(pk::sdl::FrameCache::Keep::BackBuffer);
}

}  // namespace
