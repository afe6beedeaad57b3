// The SDL backend's drawing costs: a frame of 300 sprites (pictures cached) into an
// offscreen 1280 x 800 target, with SDL's software renderer and, when a display is there
// (Xvfb), with the window's own renderer, also with masks as a cooking scene has them, and
// through the frame cache when one of the 300 moves; planning that frame (what a frame that
// changed nothing costs); and the cache misses behind it: one SVG rasterisation, a large
// background in tiles on the worker threads, and one text render.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/sdl/draw_list_renderer.h"
#include "app/sdl/font_finder.h"
#include "app/sdl/frame_cache.h"
#include "app/sdl/window.h"
#include "engine/random.h"
#include "engine/resources.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

const std::vector<std::string>& pictures() {
    static const std::vector<std::string> names = {"shapes/shape_circle",  "shapes/shape_star",
                                                   "shapes/shape_square",  "shapes/shape_triangle",
                                                   "shapes/shape_hexagon", "faces/kawaii_face"};
    return names;
}

// 300 pieces scattered over the canvas at scale 20 to 40, turned, some faded.
pk::DrawList frame_of_300() {
    pk::DrawList list;
    list.has_camera = true;
    list.camera_position = {0, 0, -10};
    list.background = {0.74f, 0.91f, 1, 1};
    pk::Random random(7);
    for (int i = 0; i < 300; ++i) {
        pk::DrawItem item;
        item.picture = &pictures()[static_cast<std::size_t>(i) % pictures().size()];
        item.size = {4, 4};
        const float scale = random.range(20.0f, 40.0f);
        item.transform =
            pk::Affine::trs({random.range(-600.0f, 600.0f), random.range(-380.0f, 380.0f), 0},
                            random.range(0.0f, 360.0f), {scale, scale, 1});
        item.colour = {1, 1, 1, i % 5 == 0 ? 0.5f : 1.0f};
        item.order = i;
        list.items.push_back(item);
    }
    return list;
}

// The same frame with what a cooking scene masks: four glasses, each clipping its liquid,
// and a meal clipping eight pieces of food, five masked runs in all.
pk::DrawList frame_of_300_with_masks() {
    pk::DrawList list = frame_of_300();
    for (int g = 0; g < 5; ++g) {
        const float scale = g < 4 ? 30.0f : 80.0f;
        list.mask_shapes.push_back(
            {{},
             &pictures()[0],
             {4, 4},
             pk::Affine::trs({-450.0f + 225.0f * static_cast<float>(g), -100, 0}, 20,
                             {scale, scale, 1})});
        list.masks.push_back({static_cast<std::uint32_t>(g), 1});
        const int run = g < 4 ? 1 : 8;
        for (int i = 0; i < run; ++i) list.items[static_cast<std::size_t>(60 * g + i)].mask = g;
    }
    return list;
}

struct Drawing {
    pk::Resources resources{pk::Resources::default_roots()};
    pk::sdl::PictureCache pictures;
    pk::sdl::TextRenderer texts{[](const std::string&) {}};
    pk::sdl::DrawListRenderer renderer;
    explicit Drawing(SDL_Renderer* r)
        : pictures(r, resources, [](const std::string&) {}), renderer(r, pictures, texts) {}
};

void draw_frames(benchmark::State& state, SDL_Renderer* r, const pk::DrawList& list) {
    Drawing drawing(r);
    drawing.renderer.draw(list, "en", kWidth, kHeight);  // fills the picture cache
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        drawing.renderer.draw(list, "en", kWidth, kHeight);
        // Reading a pixel waits for a renderer that draws asynchronously.
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.SetItemsProcessed(state.iterations() * 300);
}

void BM_Frame300SpritesSoftware(benchmark::State& state) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    draw_frames(state, r, frame_of_300());
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_Frame300SpritesSoftware)->Unit(benchmark::kMillisecond);

// The renderer a window gets (OpenGL on Mesa under Xvfb), drawing into a target texture.
void BM_Frame300SpritesWindowRenderer(benchmark::State& state, bool masked) {
    if (!pk::sdl::display_reachable() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 ||
        !pk::sdl::video_driver_shows_anything()) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("render_bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    SDL_Texture* target = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_TARGET, kWidth, kHeight)
                            : nullptr;
    if (!target) {
        state.SkipWithError(SDL_GetError());
    } else {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r, &info);
        state.SetLabel(info.name);
        SDL_SetRenderTarget(r, target);
        draw_frames(state, r, masked ? frame_of_300_with_masks() : frame_of_300());
        SDL_DestroyTexture(target);
    }
    if (r) SDL_DestroyRenderer(r);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK_CAPTURE(BM_Frame300SpritesWindowRenderer, plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame300SpritesWindowRenderer, five_masked_runs, true)
    ->Unit(benchmark::kMillisecond);

// One piece of the 300 moves a little every frame; the frame cache draws only around it.
void BM_OnePieceMovesOf300ThroughTheFrameCache(benchmark::State& state) {
    if (!pk::sdl::display_reachable() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 ||
        !pk::sdl::video_driver_shows_anything()) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("render_bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    if (!r) {
        state.SkipWithError(SDL_GetError());
    } else {
        Drawing drawing(r);
        pk::sdl::FrameCache cache(r, drawing.renderer, pk::sdl::FrameCache::Keep::Texture, nullptr);
        pk::DrawList list = frame_of_300();
        pk::DrawItem& moving = list.items[150];
        cache.draw(list, "en", kWidth, kHeight);
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        long long drawn = 0;
        for (auto _ : state) {
            moving.transform.tx += 0.5f;
            cache.draw(list, "en", kWidth, kHeight);
            for (const pk::sdl::PixelRect& d : cache.drawn()) drawn += d.area();
            cache.to_window();
            SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
            benchmark::DoNotOptimize(pixel);
            cache.present();
        }
        state.counters["screen_share_drawn"] = static_cast<double>(drawn) /
                                               static_cast<double>(state.iterations()) /
                                               (kWidth * kHeight);
    }
    if (r) SDL_DestroyRenderer(r);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_OnePieceMovesOf300ThroughTheFrameCache)->Unit(benchmark::kMillisecond);

// Planning a frame whose textures are all made: what every frame costs, changed or not.
void BM_PlanOf300Items(benchmark::State& state) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    {
        Drawing drawing(r);
        const pk::DrawList list = frame_of_300();
        drawing.renderer.plan(list, "en", kWidth, kHeight);
        for (auto _ : state)
            benchmark::DoNotOptimize(
                drawing.renderer.plan(list, "en", kWidth, kHeight).items.size());
        state.SetItemsProcessed(state.iterations() * 300);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_PlanOf300Items)->Unit(benchmark::kMicrosecond);

// The map's sky, 2600 x 800 at one pixel per unit, made whole from its tiles on the workers,
// the calling thread rasterising too or, as the window's, only watching for a close.
void BM_RasteriseSkyInTiles(benchmark::State& state, bool watching) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    {
        Drawing drawing(r);
        if (watching) drawing.pictures.watch_quit();
        const std::string sky = "map/sky";
        for (auto _ : state) {
            const auto raster = drawing.pictures.raster(sky, 2600, 800);
            for (int row = 0; row < raster.rows; ++row)
                for (int column = 0; column < raster.columns; ++column)
                    drawing.pictures.find(sky, raster, column, row);
            drawing.pictures.make_wanted();
            drawing.pictures.clear();
        }
        state.counters["workers"] = pk::sdl::raster_workers();
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK_CAPTURE(BM_RasteriseSkyInTiles, caller_rasterises, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasteriseSkyInTiles, caller_watches, true)->Unit(benchmark::kMillisecond);

// A cache miss: one 160 x 160 rasterisation of a shape, texture upload included.
void BM_RasteriseShape160(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    {
        Drawing drawing(r);
        for (auto _ : state) {
            benchmark::DoNotOptimize(drawing.pictures.texture("shapes/shape_star", 160, 160));
            drawing.pictures.clear();
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_RasteriseShape160)->Unit(benchmark::kMicrosecond);

// A text cache miss: a label shaped and rendered at 32 px, per script.
void BM_RenderLabel(benchmark::State& state, const char* text, const char* language) {
    pk::sdl::TextRenderer texts([](const std::string&) {});
    const pk::sdl::FaceChoice face = pk::sdl::choose_face(text, language, "");
    for (auto _ : state) {
        SDL_Surface* s = texts.render(text, face, 32, 0, 0);
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
}
BENCHMARK_CAPTURE(BM_RenderLabel, latin, "Parental Control", "en")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderLabel, hebrew, "בקרת הורים", "he")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderLabel, japanese, "ペアレンタルコントロール", "ja")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
