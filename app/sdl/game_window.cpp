// The window's frame loop and pipkin-play's windowed session (run_window).
//
//   GameWindow::play          real time, idle sleep, timed screenshot
//   GameWindow::play_script   scripted frames at 60 per game second
//   events, drawing
//   run_window                SDL start-up and shut-down order
#include "app/sdl/game_window.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <utility>

#include "app/game_engine.h"
#include "app/sdl/mixer_audio.h"
#include "app/sdl/platform_url_opener.h"
#include "app/sdl/screenshot.h"
#include "engine/game_time.h"
#include "engine/pointer.h"

namespace pk::sdl {

namespace {
// Frames still stepped after the picture last changed, so that what a change started
// (components created by a scene load start a frame later) gets to run before the idle wait.
constexpr int kSettleFrames = 3;
// While delayed calls or routines wait, the idle loop wakes this often to run them.
constexpr int kTimerWakeMs = 50;
constexpr double kLongestStep = 0.1;
}  // namespace

GameWindow::GameWindow(Window& window, Engine& engine, const app::Options& options, LogFn log)
    : window_(window),
      engine_(engine),
      log_(std::move(log)),
      pictures_(window.renderer(), engine.resources(), log_),
      texts_(log_),
      renderer_(window.renderer(), pictures_, texts_),
      pacer_(window.vsync(), window.refresh_rate()),
      screenshot_(options.screenshot),
      screenshot_at_(options.screenshot_at) {
    pictures_.set_max_texture_size(window.max_texture_size());
}

// ---------------------------------------------------------------- playing

bool GameWindow::busy() const {
    return force_draw_ || settle_ > 0 || input_.down() || !screenshot_.empty() || engine_.animating();
}

int GameWindow::play() {
    double last = seconds_now();
    while (!quit_) {
        if (busy()) {
            pump_events(0);
        } else {
            // Nothing moves: sleep until an event, or until a delayed call may be due.
            pacer_.restart();
            const bool timers = engine_.scheduler().pending() > 0;
            const bool woke = pump_events(timers ? kTimerWakeMs : -1);
            if (!woke && !timers) continue;
        }
        if (quit_) break;
        const double now = seconds_now();
        const double dt = std::clamp(now - last, 0.0, kLongestStep);
        last = now;
        const bool was_busy = busy();
        const bool presented = frame(dt);
        if (was_busy || presented) pacer_.end_frame(presented);
    }
    return status_;
}

int GameWindow::play_script(const std::vector<app::ScriptCommand>& commands) {
    scripted_ = true;
    app::HeadlessDriver driver(engine_);
    driver.on_screenshot([this](const std::string& file) { present(true, file); });
    for (const app::ScriptCommand& c : commands) {
        if (quit_) break;
        if (c.kind == app::ScriptCommand::Kind::Wait) {
            // The driver's frame count for the wait, each frame shown.
            const long frames = std::lround(c.x * 60.0f);
            for (long i = 0; i < frames && !quit_; ++i) {
                pump_events(0);
                pacer_.end_frame(frame(app::HeadlessDriver::kFrame));
            }
            continue;
        }
        if (!driver.run(c)) break;
        pump_events(0);
        pacer_.end_frame(present(false));
    }
    return status_;
}

bool GameWindow::step_once(double dt) {
    pump_events(0);
    return frame(dt);
}

bool GameWindow::frame(double dt) {
    engine_.step(dt);
    if (!screenshot_.empty() && time_reached(engine_.time(), screenshot_at_)) {
        const std::string file = std::exchange(screenshot_, std::string());
        present(true, file);
        quit_ = true;
        return true;
    }
    const bool presented = present(false);
    settle_ = presented ? kSettleFrames : std::max(settle_ - 1, 0);
    return presented;
}

// ---------------------------------------------------------------- events

bool GameWindow::pump_events(int wait_ms) {
    bool relevant = false;
    SDL_Event e;
    if (wait_ms != 0) {
        const int got = wait_ms < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, wait_ms);
        if (got) relevant |= handle(e);
    }
    while (SDL_PollEvent(&e)) relevant |= handle(e);
    return relevant;
}

bool GameWindow::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    resized();
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    force_draw_ = true;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return !scripted_ && input_.cancel(engine_.pointer());
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine_.resume_after_link();
                    return false;
                default:
                    return false;
            }
        case SDL_KEYDOWN:
            if (e.key.repeat || !window_.switch_fullscreen_by_key(e.key.keysym.sym)) return false;
            // Without a window manager no size event may follow: read the new size at once.
            resized();
            return true;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The textures are gone with the device.
            pictures_.clear();
            texts_.clear_textures();
            renderer_.drop_textures();
            force_draw_ = true;
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            engine_.audio().pause_all(true);
            if (!scripted_) input_.cancel(engine_.pointer());
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            engine_.audio().pause_all(false);
            force_draw_ = true;
            return true;
        default:
            // A script plays alone: a hand on the mouse does not change what it checks.
            return !scripted_ && input_.handle(e, window_.mapping(), engine_.pointer());
    }
}

void GameWindow::resized() {
    force_draw_ = true;
    if (!window_.refresh_size()) return;
    engine_.set_screen_size(window_.pixel_width(), window_.pixel_height());
    // Every size step changes with the pixels per unit: rasterise again at the new size.
    pictures_.clear();
    texts_.clear_textures();
}

// ---------------------------------------------------------------- drawing

bool GameWindow::present(bool force, const std::string& screenshot) {
    const int w = window_.pixel_width(), h = window_.pixel_height();
    const DrawList& list = engine_.draw_list();
    const std::uint64_t signature = draw_list_signature(list, w, h);
    if (!force && !force_draw_ && signature == shown_) return false;
    renderer_.draw(list, engine_.language(), w, h);
    if (!screenshot.empty()) {
        std::string error;
        if (save_screenshot(window_.renderer(), w, h, screenshot, error)) {
            log_("screenshot of game time " + std::to_string(engine_.time()) + " written to " + screenshot);
        } else {
            log_("screenshot failed: " + error);
            status_ = 1;
        }
    }
    SDL_RenderPresent(window_.renderer());
    if (std::exchange(first_frame_, false))
        log_("first frame drawn, " + std::to_string(SDL_GetTicks64()) + " ms after SDL started");
    shown_ = signature;
    force_draw_ = false;
    return true;
}

}  // namespace pk::sdl

// ---------------------------------------------------------------- the session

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
    std::vector<ScriptCommand> commands;
    if (!o.script.empty() && !read_script(o, commands)) return 2;

    SDL_SetHint(SDL_HINT_APP_NAME, "Pipkin Play");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    auto no_display = [] {
        std::fprintf(stderr, "pipkin-play: no display (set DISPLAY, or run it under Xvfb: xvfb-run -a ./run.sh)\n");
        return 1;
    };
    if (!sdl::display_reachable()) return no_display();
    SdlSession sdl;
    if (!sdl.ok || !sdl::video_driver_shows_anything()) return no_display();
    std::string error;
    auto window = sdl::Window::open({o.width, o.height, o.fullscreen}, error);
    if (!window) {
        std::fprintf(stderr, "pipkin-play: %s\n", error.c_str());
        return 1;
    }
    // The audio device opens before the engine exists: its lines wait for the engine's log.
    struct LateLog {
        Engine* engine = nullptr;
        std::vector<std::string> early;
    };
    auto late = std::make_shared<LateLog>();
    auto audio = sdl::MixerAudio::open([late](const std::string& line) {
        if (late->engine) late->engine->log(line);
        else late->early.push_back(line);
    });
    // Declared after the window and destroyed before it: the engine (its settings store
    // and sound device), then, first of all, the textures of the frame loop.
    auto engine = make_game_engine(o, std::move(audio), sdl::make_platform_url_opener(), window->pixel_width(),
                                   window->pixel_height());
    late->engine = engine.get();
    for (const std::string& line : late->early) engine->log(line);
    Engine* log_to = engine.get();
    sdl::GameWindow game(*window, *engine, o, [log_to](const std::string& line) { log_to->log(line); });
    if (!start_game(*engine, o)) return 1;
    return o.script.empty() ? game.play() : game.play_script(commands);
}

}  // namespace pk::app
