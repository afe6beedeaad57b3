// pipkin-play in a browser page: the SDL window backend on the page's canvas, stepped by the
// page's frame loop (emscripten_set_main_loop) instead of the desktop's blocking play(); its
// settings in a folder the page keeps in IndexedDB (mounted and loaded by web/pre.js).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_engine.h"
#include "app/sdl/game_window.h"
#include "app/sdl/mixer_audio.h"
#include "app/sdl/platform_url_opener.h"
#include "app/web/page_status.h"
#include "app/web/safe_insets.h"
#include "app/web/synced_settings.h"

namespace {

// Everything the game needs between frames. It lives on the heap for good: main returns
// into the page's event loop, and its stack is reused by every later callback.
struct WebSession {
    std::unique_ptr<pk::sdl::Window> window;
    std::unique_ptr<pk::EngineHost> engine;
    std::unique_ptr<pk::sdl::GameWindow> game;
    double last_seconds = 0;
};

void log_line(const std::string& line) {
    std::fprintf(stderr, "pipkin-play: %s\n", line.c_str());
}

// The body is JavaScript, which the C++ formatter would break (=== and regular expressions).
// clang-format off
EM_JS(void, js_show_failure, (const char* text), {
    if (window.pipkinFail) window.pipkinFail(UTF8ToString(text));
});
// clang-format on

// Says why the game cannot start, in the console and on the page; the exit status.
int fail(const std::string& why, int status) {
    log_line(why);
    js_show_failure(why.c_str());
    return status;
}

double now_seconds() {
    return emscripten_get_now() / 1000.0;
}

// A tune decodes in one long piece (a quarter of a second on a phone): each is decoded while
// the page still shows its loading bar, not in the frame that first plays it, which is a
// scene change.
void decode_tunes(pk::AudioBackend& audio) {
    auto* mixer = dynamic_cast<pk::sdl::MixerAudio*>(&audio);
    if (!mixer) return;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator("/generated/resources/music", error))
        if (entry.path().extension() == ".ogg") mixer->decode_now(entry.path().string());
}

void frame(void* arg) {
    auto& session = *static_cast<WebSession*>(arg);
    const double now = now_seconds();
    const double elapsed = std::max(0.0, now - session.last_seconds);
    session.last_seconds = now;
    const bool presented = session.game->step_once(elapsed);
    pk::web::publish_frame(*session.engine, presented, (now_seconds() - now) * 1000.0);
}

// A hidden page (another tab, the phone locked) runs no frame and pauses its sound. The
// time it spends hidden is no time in the game: its clock goes on from where it stood, so
// no wait or tween jumps ahead when the child comes back.
EM_BOOL visibility_changed(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
    auto& session = *static_cast<WebSession*>(arg);
    session.game->page_visibility(event->hidden);
    if (event->hidden) {
        emscripten_pause_main_loop();
    } else {
        session.last_seconds = now_seconds();
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    pk::app::Options options;
    try {
        options = pk::app::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        return fail(e.what(), 2);
    }
    // The page's file system: assets and generated sounds preloaded, settings on IDBFS.
    setenv("PIPKIN_ASSETS", "/assets:/generated", 1);
    if (options.data_dir.empty()) options.data_dir = "/settings";

    SDL_SetHint(SDL_HINT_APP_NAME, "Pipkin Play");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("cannot start SDL: ") + SDL_GetError(), 1);
    IMG_Init(IMG_INIT_PNG);

    auto* session = new WebSession();
    // The window takes the canvas' size in CSS pixels, which the page sets to the whole
    // screen; SDL gives it a backing store at the device pixel ratio and follows resizes.
    double css_w = 0, css_h = 0;
    emscripten_get_element_css_size("#canvas", &css_w, &css_h);
    std::string error;
    // Full screen is the page's to ask for, on the first touch: SDL's own request would
    // come before any gesture, be refused, and resize the canvas its own way.
    pk::sdl::WindowRequest request;
    request.width = static_cast<int>(css_w);
    request.height = static_cast<int>(css_h);
    request.fullscreen_on_phone = false;
    request.fullscreen_keys = false;
    session->window = pk::sdl::Window::open(request, error);
    if (!session->window) return fail(error, 1);
    // The audio context stays suspended until the first touch (index.html resumes it).
    auto audio = pk::sdl::MixerAudio::open(log_line);
    session->engine =
        pk::app::make_game_engine(options, std::move(audio), pk::sdl::make_platform_url_opener(),
                                  session->window->pixel_width(), session->window->pixel_height(),
                                  pk::web::make_synced_settings);
    pk::EngineHost* engine = session->engine.get();
    session->game = std::make_unique<pk::sdl::GameWindow>(
        *session->window, *engine, options,
        [engine](const std::string& line) { engine->log(line); });
    pk::web::follow_safe_insets(*engine);
    // The page knows CSS pixels alone: on the phones and tablets it is played on, 160 of them
    // make an inch.
    engine->set_pixels_per_mm(static_cast<float>(emscripten_get_device_pixel_ratio()) * 160.0f /
                              25.4f);
    decode_tunes(engine->audio());
    if (!pk::app::start_game(*engine, options)) return fail("the first scene cannot be loaded", 1);
    session->last_seconds = now_seconds();
    emscripten_set_visibilitychange_callback(session, false, visibility_changed);
    emscripten_set_main_loop_arg(frame, session, 0, true);
    return 0;
}
