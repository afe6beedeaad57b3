// What the first frame needs that needs no window, made on a thread of its own while the
// window and its GL context are made: the engine with the first scene loaded, the fonts
// found, and the pictures of the first frame rasterised at the size they will be drawn.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "app/sdl/picture_cache.h"
#include "app/sdl/text_renderer.h"
#include "engine/engine_host.h"

namespace pk::sdl {

class WarmStart {
public:
    // Makes the engine with `make`, loads the first scene with `start` and plans the first
    // frame for a screen of `width` x `height` pixels, all on another thread.
    WarmStart(std::function<std::unique_ptr<EngineHost>()> make,
              std::function<bool(EngineHost&)> start, int width, int height);
    // Waits for the thread.
    ~WarmStart();
    WarmStart(const WarmStart&) = delete;
    WarmStart& operator=(const WarmStart&) = delete;

    // Waits for the thread (on the window's thread: a close of the window meanwhile ends
    // the game at once); then what it made is the caller's to take.
    void finish();

    std::unique_ptr<EngineHost> engine;
    std::unique_ptr<TextRenderer> texts;
    std::unique_ptr<PictureCache> pictures;
    bool started = false;  // the first scene loaded

private:
    std::atomic<bool> done_{false};  // before the thread, which sets it
    std::thread thread_;
};

}  // namespace pk::sdl
