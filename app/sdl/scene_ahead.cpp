// The next scene built now on the window's thread (scene building touches what the game
// shares between scenes), planned and rasterised on a thread of its own.
#include "app/sdl/scene_ahead.h"

#include <SDL2/SDL.h>

#include <utility>

#include "app/sdl/frame_plan.h"
#include "app/sdl/quit_watch.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pk::sdl {

namespace {
constexpr std::size_t kTexturesPerFrame = 2;
// Without threads, the seconds of rasterising a frame gives the scene to come.
constexpr double kRasterPerFrame = 0.008;
}  // namespace

void SceneAhead::prepare(const std::string& scene, int width, int height,
                         const std::string& language) {
    if (scene == scene_) return;
    forget();
    scene_ = scene;
    engine_ = preview_(scene, width, height);
    if (!engine_) return;
    const LogFn quiet = [](const std::string&) {};
    pictures_ = std::make_unique<PictureCache>(nullptr, engine_->resources(), quiet,
                                               threads_ ? raster_workers() : 0);
    texts_ = std::make_unique<TextRenderer>(quiet);
    done_ = false;
    if (!threads_) {
        // Planned and rasterised by tidy(), a frame after this one that built the scene.
        width_ = width;
        height_ = height;
        language_ = language;
        planned_ = false;
        built_now_ = true;
        return;
    }
    thread_ = std::thread([this, width, height, language] {
        // Without a renderer the plan only rasterises; texts are made when they are drawn.
        FramePlanner(nullptr, *pictures_, *texts_)
            .plan(engine_->draw_list(), language, width, height);
        done_ = true;
    });
}

void SceneAhead::join() {
    if (!thread_.joinable()) return;
    wait_watching_quit([this] { return done_.load(); });
    thread_.join();
}

void SceneAhead::step_without_threads() {
    if (!planned_) {
        // What the first frame wants, found without rasterising any of it.
        pictures_->set_raster_budget(0);
        FramePlanner(nullptr, *pictures_, *texts_)
            .plan(engine_->draw_list(), language_, width_, height_);
        planned_ = true;
        return;
    }
    pictures_->set_raster_budget(kRasterPerFrame);
    pictures_->make_wanted();
    done_ = pictures_->to_rasterise() == 0;
}

void SceneAhead::tidy(PictureCache& into) {
    // Without threads one step a frame, none in the frame that built the scene.
    if (engine_ && !threads_ && !done_ && !std::exchange(built_now_, false)) {
        step_without_threads();
        // Made into textures as they come, not all in the frame the last one is done.
        for (PictureCache::Rasterised& t : pictures_->take_rasterised())
            made_.push_back(std::move(t));
    }
    if (engine_ && done_) {
        join();
        for (PictureCache::Rasterised& t : pictures_->take_rasterised())
            made_.push_back(std::move(t));
        pictures_.reset();
        texts_.reset();
        engine_.reset();
#if defined(__GLIBC__)
        malloc_trim(0);  // the engine's scene went: its memory goes back to the system
#endif
    }
    // A few a frame: making a texture is a copy of its pixels, a large tile a millisecond.
    into.make_ahead(made_, kTexturesPerFrame, textures_);
    into.keep(textures_);
}

std::size_t SceneAhead::hand_over(PictureCache& into) {
    join();
    if (pictures_) made_ = pictures_->take_rasterised();
    const std::size_t tiles = textures_.size() + made_.size();
    into.keep(textures_);
    into.add_rasterised(std::move(made_));
    forget();
    return tiles;
}

std::vector<std::string> SceneAhead::abandon() {
    std::vector<std::string> keys = std::move(textures_);
    forget();
    return keys;
}

void SceneAhead::forget() {
    join();
    pictures_.reset();
    texts_.reset();
    engine_.reset();
    for (const PictureCache::Rasterised& t : made_) SDL_FreeSurface(t.surface);
    made_.clear();
    textures_.clear();
    scene_.clear();
}

}  // namespace pk::sdl
