// The pictures of the scene that comes next, made ready while the current one plays: the
// scene is built in an engine of its own (one that only previews), its first frame planned,
// and its pictures rasterised on a thread, so that the frame that shows it only makes
// textures of them instead of waiting for the rasteriser. Without threads (the browser) they
// are rasterised on the window's thread instead, a few milliseconds' worth a frame.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/sdl/picture_cache.h"
#include "app/sdl/text_renderer.h"
#include "engine/engine_host.h"

namespace pk::sdl {

class SceneAhead {
public:
    // `preview` makes an engine that previews, with the game's components, and loads the
    // scene named into it; null when the scene cannot be loaded.
    using PreviewFn =
        std::function<std::unique_ptr<EngineHost>(const std::string& scene, int width, int height)>;
    explicit SceneAhead(PreviewFn preview, bool threads = raster_workers() > 0)
        : preview_(std::move(preview)), threads_(threads) {}
    ~SceneAhead() { forget(); }
    SceneAhead(const SceneAhead&) = delete;
    SceneAhead& operator=(const SceneAhead&) = delete;

    // Starts making `scene` ready for a screen of `width` x `height` pixels, unless it is the
    // one being made ready already.
    void prepare(const std::string& scene, int width, int height, const std::string& language);
    const std::string& scene() const { return scene_; }
    // Tiles made ready so far: as textures, and rasterised only.
    std::size_t textures_made() const { return textures_.size(); }
    std::size_t tiles_rasterised() const { return made_.size(); }
    // The pictures made so far are given to `into` (the thread waited for); then the scene is
    // forgotten. Only pictures rasterised at the size `into` will want are of use to it.
    // The count of tiles given, as textures or rasterised.
    std::size_t hand_over(PictureCache& into);
    // Without threads, rasterises a few of its pictures each time. Once they are made, lets
    // go of the engine that made them (it holds a scene), and makes a few of their textures
    // in `into` each time, which it keeps until the scene comes: so the frame that shows it
    // has little left to do.
    void tidy(PictureCache& into);
    // The scene will not come: it is forgotten, and the keys of the textures made for it
    // are given back, for the window's cache to release once the frame on screen has found
    // the textures it draws itself.
    std::vector<std::string> abandon();
    void forget();

private:
    void join();
    // Plans the scene's first frame, or rasterises a little of it.
    void step_without_threads();

    PreviewFn preview_;
    bool threads_;
    std::string scene_;
    std::unique_ptr<EngineHost> engine_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<TextRenderer> texts_;
    std::vector<PictureCache::Rasterised> made_;
    std::vector<std::string> textures_;  // of the scene, made in the window's cache
    std::thread thread_;
    std::atomic<bool> done_{false};
    // Without threads: the screen and language it is planned for, whether it is, and
    // whether it was built in this frame.
    int width_ = 0, height_ = 0;
    std::string language_;
    bool planned_ = false, built_now_ = false;
};

}  // namespace pk::sdl
