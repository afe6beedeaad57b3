// pipkin-play's windowed session: SDL, the window, the engine and its first scene made while
// the window opens, the sound device, and the order they are shut down in.
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <iostream>
#include <memory>

#include "app/game_engine.h"
#include "app/game_setup.h"
#include "app/sdl/game_window.h"
#include "app/sdl/mixer_audio.h"
#include "app/sdl/platform_url_opener.h"
#include "app/sdl/warm_start.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pk::app {

namespace {

// SDL and its image loader, shut down last.
struct SdlSession {
    bool ok;
    SdlSession() : ok(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        if (ok) IMG_Init(IMG_INIT_PNG);
    }
    ~SdlSession() {
        if (!ok) return;
        IMG_Quit();
        SDL_Quit();
    }
};

bool read_script(const Options& o, std::vector<ScriptCommand>& commands) {
    try {
        commands = o.script == "-" ? parse_script(std::cin) : read_script_file(o.script);
        return true;
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "pipkin-play: %s\n", e.what());
        return false;
    }
}

}  // namespace

int run_window(const Options& o) {
#if defined(__GLIBC__)
    // Large blocks (rasterised pictures, texture storage) are mapped and unmapped on their
    // own, so what a scene's pictures held goes back to the system when they go; left to
    // itself the allocator raises this bar to the largest block freed and keeps them.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::vector<ScriptCommand> commands;
    if (!o.script.empty() && !read_script(o, commands)) return 2;

    SDL_SetHint(SDL_HINT_APP_NAME, "Pipkin Play");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    auto no_display = [] {
        std::fprintf(
            stderr,
            "pipkin-play: no display (set DISPLAY, or run it under Xvfb: xvfb-run -a ./run.sh)\n");
        return 1;
    };
    if (!sdl::display_reachable()) return no_display();
    SdlSession sdl;
    if (!sdl.ok || !sdl::video_driver_shows_anything()) return no_display();
    // The engine, the first scene and its pictures are made while the window is.
    const sdl::WindowRequest request{o.width, o.height, o.fullscreen};
    const sdl::Window::Plan plan = sdl::Window::plan(request);
    sdl::WarmStart warm(
        [&o, &plan] {
            return make_game_engine(o, nullptr, sdl::make_platform_url_opener(), plan.shown_width,
                                    plan.shown_height);
        },
        [&o](EngineHost& e) { return start_game(e, o); }, plan.shown_width, plan.shown_height);
    std::string error;
    auto window = sdl::Window::open(request, error);
    if (!window) {
        std::fprintf(stderr, "pipkin-play: %s\n", error.c_str());
        return 1;
    }
    // The audio device's lines wait for the engine's log, the warm start's until it is done.
    struct LateLog {
        EngineHost* engine = nullptr;
        std::vector<std::string> early;
    };
    auto late = std::make_shared<LateLog>();
    auto audio = sdl::MixerAudio::open([late](const std::string& line) {
        if (late->engine)
            late->engine->log(line);
        else
            late->early.push_back(line);
    });
    warm.finish();
    // Declared after the window and destroyed before it: the engine (its settings store
    // and sound device), then, first of all, the textures of the frame loop.
    std::unique_ptr<EngineHost> engine = std::move(warm.engine);
    engine->set_audio(std::move(audio));
    late->engine = engine.get();
    for (const std::string& line : late->early) engine->log(line);
    if (!warm.started) return 1;
    EngineHost* log_to = engine.get();
    sdl::GameWindow game(
        *window, *engine, o, [log_to](const std::string& line) { log_to->log(line); },
        std::move(warm.pictures), std::move(warm.texts));
    return o.script.empty() ? game.play() : game.play_script(commands);
}

}  // namespace pk::app
