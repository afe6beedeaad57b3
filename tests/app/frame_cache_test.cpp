// The frame cache draws only what changed: which rectangles a change damages, and, on the
// window's own GL renderer under Xvfb, that the frame it keeps (in a texture, and in the back
// buffer where changed rectangles can be shown alone) has the pixels of the same frame drawn
// whole into the same kind of target.
//
//   damage           the rectangles of a change, few and apart however many things change
//   pixel for pixel  every scene in assets/scenes played for a few seconds with a press and a
//                    drag; the games' busiest moments played from the map by their scripts
#include "app/sdl/frame_cache.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/gl_window_suite.h"
#include "app/headless_driver.h"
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

// Many changes at once, as busy moments make them: `count` items of `size` pixels placed by
// `at(i)`, each moved 3 pixels down, drawn again in few rectangles that never overlap, cover
// every change and add little to what changed.
TEST(Damage, ManyChangesInOnePartOfTheScreenDrawOnlyThatPartInFewRectanglesThatDoNotOverlap) {
    struct Case {
        const char* what;
        int count, size;
        PixelRect (*at)(int i, int size);
        long long at_most;  // pixels
    };
    const Case cases[] = {
        {"a jug's stream of drops", 150, 12,
         [](int i, int size) {
             const int x = 480 + (i * 37) % 60, y = 200 + (i * 71) % 380;
             return PixelRect{x, y, x + size, y + size};
         },
         2LL * 100 * 400},
        {"a pile in a corner", 120, 40,
         [](int i, int size) {
             const int x = 20 + (i * 97) % 260, y = 560 + (i * 53) % 200;
             return PixelRect{x, y, x + size, y + size};
         },
         2LL * 300 * 243},
        {"two bursts of stars far apart", 160, 10,
         [](int i, int size) {
             const int x = (i % 2 ? 60 : 860) + (i * 13) % 80, y = 80 + (i * 29) % 80;
             return PixelRect{x, y, x + size, y + size};
         },
         2LL * 2 * 90 * 93},
        {"fifty pieces over the screen", 50, 30,
         [](int i, int size) {
             const int x = (i * 191) % 960, y = (i * 113) % 760;
             return PixelRect{x, y, x + size, y + size};
         },
         kScreen.area()},
    };
    for (const Case& c : cases) {
        std::vector<DrawnLook> before, after;
        std::vector<PixelRect> changed;
        for (int i = 0; i < c.count; ++i) {
            PixelRect r = c.at(i, c.size);
            before.push_back({static_cast<std::uint64_t>(i), r});
            changed.push_back(r);
            r.y0 += 3;
            r.y1 = std::min(r.y1 + 3, kScreenH);
            after.push_back({static_cast<std::uint64_t>(1000 + i), r});
            changed.push_back(r);
        }
        const auto rects = damage_after(before, after);
        EXPECT_LE(rects.size(), 24u) << c.what;
        EXPECT_LE(area(rects), c.at_most) << c.what;
        for (const PixelRect& r : changed) EXPECT_TRUE(covers(rects, r)) << c.what;
        for (std::size_t a = 0; a < rects.size(); ++a) {
            for (std::size_t b = a + 1; b < rects.size(); ++b)
                EXPECT_FALSE(rects[a].overlaps(rects[b])) << c.what;
        }
    }
}

// ---------------------------------------------------------------- pixel for pixel

// A GL window and the means to check that a kept frame has the pixels of the frame drawn whole.
class KeptFrameSuite : public pk::testing::GlWindowSuite {
protected:
    void open(int width, int height) {
        width_ = width;
        height_ = height;
        open_gl_window(width, height);
        if (IsSkipped() || HasFatalFailure()) return;
        whole_ = SDL_CreateTexture(window_->renderer(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_TARGET, width, height);
        ASSERT_NE(whole_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (whole_) SDL_DestroyTexture(whole_);
    }

    std::vector<unsigned char> read(SDL_Texture* target) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width_ * height_) * 3);
        SDL_SetRenderTarget(window_->renderer(), target);
        SDL_RenderReadPixels(window_->renderer(), nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(),
                             width_ * 3);
        SDL_SetRenderTarget(window_->renderer(), nullptr);
        return pixels;
    }

    // What the cache keeps of `list` beside the same frame drawn whole into the same kind of
    // target; each differing pixel is a failure (3 at most). The number of them.
    int compare_with_whole(const pk::DrawList& list, pk::sdl::FrameCache& cache,
                           pk::sdl::DrawListRenderer& drawing, double seconds,
                           const std::string& scene) {
        cache.to_window();
        const auto kept = read(nullptr);
        // A texture target is drawn upside down, which moves a pixel on an edge to the other
        // side of it.
        SDL_Texture* target = cache.keep() == pk::sdl::FrameCache::Keep::Texture ? whole_ : nullptr;
        SDL_SetRenderTarget(window_->renderer(), target);
        drawing.draw(list, "en", width_, height_);
        SDL_SetRenderTarget(window_->renderer(), nullptr);
        const auto whole = read(target);
        // The back buffer now holds the frame drawn whole, not the one kept.
        if (!target) cache.invalidate();
        int mismatches = 0;
        for (std::size_t i = 0; i < kept.size() && mismatches < 3; ++i) {
            if (std::abs(kept[i] - whole[i]) <= kRounding) continue;
            const auto pixel = static_cast<int>(i / 3);
            ADD_FAILURE() << "at " << seconds << " s, pixel (" << pixel % width_ << ", "
                          << pixel / width_ << ") channel " << i % 3 << ": kept " << int(kept[i])
                          << ", drawn whole " << int(whole[i]) << " (" << scene << ")";
            ++mismatches;
        }
        return mismatches;
    }

    static constexpr int kRounding = 1;
    int width_ = 0, height_ = 0;
    SDL_Texture* whole_ = nullptr;
};

// A frame cache over a window's renderer, with its own picture and text caches.
struct KeptFrames {
    pk::sdl::LogFn quiet = [](const std::string&) {};
    pk::sdl::PictureCache pictures;
    pk::sdl::TextRenderer texts{quiet};
    pk::sdl::DrawListRenderer drawing;
    pk::sdl::FrameCache cache;
    KeptFrames(pk::sdl::Window& window, pk::EngineHost& engine, pk::sdl::FrameCache::Keep keep)
        : pictures(window.renderer(), engine.resources(), quiet),
          drawing(window.renderer(), pictures, texts),
          cache(window.renderer(), drawing, keep,
                keep == pk::sdl::FrameCache::Keep::BackBuffer
                    ? pk::sdl::PartialPresent::open(window.window(), window.renderer())
                    : nullptr) {}
    void draw(const pk::DrawList& list, int width, int height) {
        cache.draw(list, "en", width, height);
        pictures.end_frame();
        texts.end_frame();
    }
};

class EveryScene : public KeptFrameSuite {
protected:
    void SetUp() override { open(kWidth, kHeight); }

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
            KeptFrames frames(*window_, *engine, keep);
            if (frames.cache.keep() != keep)
                GTEST_SKIP() << "this renderer cannot keep frames that way";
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
                frames.draw(list, kWidth, kHeight);
                if (frame % 30 == 0) {
                    mismatches = compare_with_whole(list, frames.cache, frames.drawing,
                                                    frame / 60.0, engine->active_scene());
                }
                // A texture's present swaps, which waits for the display: its frame is kept anyway.
                if (keep == pk::sdl::FrameCache::Keep::BackBuffer) frames.cache.present();
            }
        }
    }

    static constexpr int kWidth = 640, kHeight = 400, kFrames = 150;
};

TEST_F(EveryScene, AFrameKeptInATextureHasThePixelsOfTheFrameDrawnWhole) {
    play_every_scene(pk::sdl::FrameCache::Keep::Texture);
}

TEST_F(EveryScene, AFrameKeptInTheBackBufferHasThePixelsOfTheFrameDrawnWhole) {
    play_every_scene(pk::sdl::FrameCache::Keep::BackBuffer);
}

// The busiest moments of the games, played from the map by their full-run scripts at the
// scripts' screen size, every frame drawn a few rectangles at a time into the back buffer:
// many changes at once, masked runs among them (the soup's stream from inside its jug).
struct BusyMoment {
    int game;
    double from, to;  // seconds of game time from the map's start
    const char* what;
};

void PrintTo(const BusyMoment& m, std::ostream* os) {
    *os << "Game " << m.game << ", " << m.what;
}

class BusyMoments : public KeptFrameSuite, public ::testing::WithParamInterface<BusyMoment> {
protected:
    void SetUp() override { open(1280, 800); }
};

TEST_P(BusyMoments, AFrameDrawnInRectanglesHasThePixelsOfTheFrameDrawnWhole) {
    const BusyMoment& m = GetParam();
    std::ifstream in(PK_SOURCE_DIR "/tests/games/scripts/game" + std::to_string(m.game) +
                     "_full_run.txt");
    ASSERT_TRUE(in);
    const auto script = pk::app::parse_script(in);
    pk::shell::General::reset();
    auto engine = pk::testing::make_game_engine({});
    engine->set_screen_size(width_, height_);
    ASSERT_TRUE(engine->load_scene_now("MainScene"));
    KeptFrames frames(*window_, *engine, pk::sdl::FrameCache::Keep::BackBuffer);
    if (frames.cache.keep() != pk::sdl::FrameCache::Keep::BackBuffer)
        GTEST_SKIP() << "this renderer cannot keep frames in the back buffer";
    pk::app::HeadlessDriver driver(*engine);
    long drawn = 0, rectangles = 0;
    int mismatches = 0;
    const auto after_frame = [&] {
        if (engine->time() < m.from || engine->time() > m.to || engine->scene_starting()) return;
        const pk::DrawList& list = engine->draw_list();
        frames.draw(list, width_, height_);
        rectangles += static_cast<long>(frames.cache.drawn().size());
        if (++drawn % 15 == 0 && mismatches == 0) {
            mismatches = compare_with_whole(list, frames.cache, frames.drawing, engine->time(),
                                            engine->active_scene());
        }
        frames.cache.present();
    };
    for (const auto& c : script) {
        if (c.kind == pk::app::ScriptCommand::Kind::Wait) {
            for (long i = std::lround(c.x * 60.0f); i > 0; --i) {
                driver.step_frames(1);
                after_frame();
            }
        } else {
            driver.run(c);
            after_frame();
        }
        if (engine->time() > m.to) break;
    }
    EXPECT_GE(drawn, 60);
    // Drawn in rectangles, not whole at every frame.
    EXPECT_GT(rectangles, drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Games, BusyMoments,
    ::testing::Values(BusyMoment{5, 11.5, 13.5, "the juicer"},
                      BusyMoment{8, 24.8, 26.8, "the second broth pouring over a full pot"},
                      BusyMoment{12, 21.3, 23.3, "the pizza's landing splashes"},
                      BusyMoment{14, 27.3, 29.3, "the star bursts"}),
    [](const auto& info) { return "Game" + std::to_string(info.param.game); });

}  // namespace
