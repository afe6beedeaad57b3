// The next scene built now on the window's thread (scene building touches what the game
// shares between scenes), planned and rasterised on a thread of its own.
#include "app/sdl/scene_ahead.h"

#include <SDL2/SDL.h>

#include "app/sdl/frame_plan.h"
#include "app/sdl/quit_watch.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pk::sdl {

namespace {
constexpr std::size_t kTexturesPerFrame = 2;
}

void SceneAhead::prepare(const std::string& scene, int width, int height,
                         const std::string& language) {
    if (scene == scene_) return;
    forget();
    scene_ = scene;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // Without threads it would be the same wait, only sooner: the scene makes its own.
    (void)width;
    (void)height;
    (void)language;
    return;
#endif
    engine_ = preview_(scene, width, height);
    if (!engine_) return;
    const LogFn quiet = [](const std::string&) {};
    pictures_ = std::make_unique<PictureCache>(nullptr, engine_->resources(), quiet);
    texts_ = std::make_unique<TextRenderer>(quiet);
    done_ = false;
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

void SceneAhead::tidy(PictureCache& into) {
    if (engine_ && done_) {
        join();
        made_ = pictures_->take_rasterised();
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

void SceneAhead::hand_over(PictureCache& into) {
    join();
    if (pictures_) made_ = pictures_->take_rasterised();
    into.keep(textures_);
    into.add_rasterised(std::move(made_));
    forget();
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
