// The window's frame loop (its session, run_window, is in window_session.cpp).
//
//   GameWindow::play          real time, idle sleep, timed screenshot
//   GameWindow::play_script   scripted frames at 60 per game second
//   events, drawing
#include "app/sdl/game_window.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "app/game_setup.h"
#include "app/sdl/quit_watch.h"
#include "app/sdl/screenshot.h"
#include "engine/game_time.h"
#include "engine/pointer.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pk::sdl {

namespace {
// How long before the scene the game expects its pictures are made ready: rasterising a
// scene takes about a tenth of a second, making their textures a few a frame half a second.
constexpr double kAheadSeconds = 1.5;
// Frames still stepped after the picture last changed, so that what a change started
// (components created by a scene load start a frame later) gets to run before the idle wait.
constexpr int kSettleFrames = 3;
// For this long after a touch, frames come at the display's rate whatever moves.
constexpr double kTouchSeconds = 1.0;
// While only endless loops move, a frame takes this many display periods.
constexpr int kLoopPeriods = 2;
constexpr double kBeforeChangeSeconds = 0.25;
// Frames after a scene change before the heap's free pages are given back, away from the
// frames that show the change.
constexpr int kTrimAfterFrames = 60;
// Seconds of rasterising a frame may spend on the pictures of a scene that comes, and the
// frames it may be held back for them.
constexpr double kArrivalBudget = 0.025;
constexpr int kMostHeldFrames = 60;
constexpr double kUnlimited = std::numeric_limits<double>::infinity();

FrameCache::Keep keep_of(const app::Options& o) {
    switch (o.frame_cache) {
        case app::FrameCacheChoice::Off:
            return FrameCache::Keep::Nothing;
        case app::FrameCacheChoice::Texture:
            return FrameCache::Keep::Texture;
        case app::FrameCacheChoice::Auto:
            break;
    }
    return FrameCache::Keep::BackBuffer;
}
}  // namespace

GameWindow::GameWindow(Window& window, EngineHost& engine, const app::Options& options, LogFn log,
                       std::unique_ptr<PictureCache> pictures, std::unique_ptr<TextRenderer> texts)
    : window_(window),
      engine_(engine),
      log_(std::move(log)),
      pictures_(pictures
                    ? std::move(pictures)
                    : std::make_unique<PictureCache>(window.renderer(), engine.resources(), log_)),
      texts_(texts ? std::move(texts) : std::make_unique<TextRenderer>(log_)),
      renderer_(window.renderer(), *pictures_, *texts_),
      cache_(window.renderer(), renderer_, keep_of(options),
             options.frame_cache == app::FrameCacheChoice::Auto
                 ? PartialPresent::open(window.window(), window.renderer())
                 : nullptr),
      ahead_(
          [this](const std::string& scene, int width, int height) -> std::unique_ptr<EngineHost> {
              EngineConfig config;
              config.screen_width = width;
              config.screen_height = height;
              config.language = engine_.language();
              config.echo_log = false;
              config.preview = true;
              auto preview = std::make_unique<EngineHost>(std::move(config));
              preview->trace().keep_lines(false);
              app::register_game_components(*preview);
              if (!preview->load_scene_now(scene)) return nullptr;
              return preview;
          }),
      pacer_(window.vsync(), window.refresh_rate()),
      screenshot_(options.screenshot),
      screenshot_at_(options.screenshot_at) {
    pictures_->set_renderer(window.renderer());
    pictures_->watch_quit();
    pictures_->set_max_texture_size(window.max_texture_size());
    engine_.set_screen_size(window.pixel_width(), window.pixel_height());
    if (const float per_mm = window.pixels_per_mm(); per_mm > 0) engine_.set_pixels_per_mm(per_mm);
    static const char* const kKept[] = {"drawn whole at every change", "kept in a texture",
                                        "kept in the back buffer, changed rectangles shown alone"};
    log_(std::string("frames ") + kKept[static_cast<int>(cache_.keep())]);
}

// ---------------------------------------------------------------- playing

bool GameWindow::busy() const {
    return force_draw_ || settle_ > 0 || input_.down() || !screenshot_.empty() ||
           engine_.animating() || holding();
}

int GameWindow::play() {
    last_frame_ = seconds_now();
    while (!quit_) {
        if (engine_.hidden()) {
            // Nothing is seen or heard: no frame until the window is back.
            pump_events(-1);
            continue;
        }
        if (holding()) {
            // A scene waits for its pictures: no step, so it starts when it is seen.
            pump_events(0);
            present(false);
            last_frame_ = seconds_now();
            continue;
        }
        if (busy()) {
            pump_events(0);
        } else {
            // Nothing moves: sleep until an event, or until the next delayed call or routine
            // is due, then step at once so that it runs on time.
            pacer_.restart();
            const std::optional<double> due = engine_.next_due();
            auto due_in = [&] { return *due - engine_.time() - (seconds_now() - last_frame_); };
            const int wait_ms =
                due ? static_cast<int>(std::clamp(std::ceil(due_in() * 1000.0), 0.0, 3.6e6)) : -1;
            const bool woke = pump_events(wait_ms);
            if (!woke && !(due && due_in() <= kTimeEpsilon)) continue;
        }
        if (quit_ || engine_.hidden()) continue;
        // The clock follows the real time, the sleep included: nothing moved while asleep.
        const double now = seconds_now();
        const double elapsed = std::max(0.0, now - last_frame_);
        last_frame_ = now;
        const bool was_busy = busy();
        engine_.step_after(elapsed);
        const bool presented = after_step();
        // A frame that put a new scene in place shows nothing: the one that shows it comes
        // at once, not a period later.
        if (!presented && engine_.scene_starting()) continue;
        if (was_busy || presented) pacer_.end_frame(presented, periods());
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

int GameWindow::periods() const {
    if (engine_.motion() != EngineHost::Motion::Looping ||
        seconds_now() - last_touch_ < kTouchSeconds)
        return 1;
    // The frames just before an expected scene change come at the display's rate: the
    // change itself takes a frame that shows nothing and a frame that shows the new scene,
    // and a long frame before them would add to that wait.
    if (!engine_.expected_scene().empty() &&
        engine_.time() >= engine_.expected_at() - kBeforeChangeSeconds)
        return 1;
    return kLoopPeriods;
}

bool GameWindow::step_once(double elapsed) {
    pump_events(0);
    // A scene waits for its pictures: no step, so it starts when it is seen.
    if (holding()) return present(false);
    engine_.step_after(elapsed);
    return after_step();
}

bool GameWindow::frame(double dt) {
    engine_.step(dt);
    return after_step();
}

bool GameWindow::after_step() {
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
            // On the way out nothing waits for a picture still being drawn.
            note_quit_requested();
            quit_ = true;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    resized();
                    return true;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!page_visibility_) set_hidden(true);
                    return true;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (!page_visibility_) set_hidden(false);
                    force_draw_ = true;
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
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
            pictures_->clear();
            texts_->clear_textures();
            cache_.drop_textures();
            force_draw_ = true;
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            set_hidden(true);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            set_hidden(false);
            force_draw_ = true;
            return true;
        default:
            // A script plays alone: a hand on the mouse does not change what it checks.
            if (scripted_ || !input_.handle(e, window_.mapping(), engine_.pointer())) return false;
            last_touch_ = seconds_now();
            return true;
    }
}

void GameWindow::set_hidden(bool hidden) {
    // A script plays its frames whatever the desktop does with the window, and a window
    // is made hidden and then shown before its first frame.
    if (scripted_ || first_frame_ || hidden == engine_.hidden()) return;
    engine_.set_hidden(hidden);
    // A finger on a screen that went away is lifted; the time away is no game time.
    if (hidden) input_.cancel(engine_.pointer());
    last_frame_ = seconds_now();
}

void GameWindow::page_visibility(bool hidden) {
    page_visibility_ = true;
    set_hidden(hidden);
    if (!hidden) force_draw_ = true;
}

void GameWindow::resized() {
    force_draw_ = true;
    if (!window_.refresh_size()) return;
    engine_.set_screen_size(window_.pixel_width(), window_.pixel_height());
    // Every size step changes with the pixels per unit: rasterise again at the new size.
    ahead_.forget();
    pictures_->clear();
    texts_->clear_textures();
}

// ---------------------------------------------------------------- drawing

void GameWindow::prepare_next_scene(int width, int height) {
    if (!ahead_.scene().empty() && engine_.active_scene() == ahead_.scene()) {
        handed_tiles_ = ahead_.hand_over(*pictures_);
        return;
    }
    // Not before the first frame is on screen: that one is waited for.
    if (first_frame_) return;
    const std::string& next = engine_.expected_scene();
    // Another scene comes, or none: what was made ready for this one goes.
    if (!ahead_.scene().empty() && next != ahead_.scene()) abandoned_ = ahead_.abandon();
    if (next.empty()) return;
    // Shortly before it comes, so that the scene before does not hold it long.
    if (engine_.time() < engine_.expected_at() - kAheadSeconds) return;
    ahead_.prepare(next, width, height, engine_.language());
    ahead_.tidy(*pictures_);
}

bool GameWindow::present(bool force, const std::string& screenshot) {
    // A scene put in place this frame is shown once its components have started.
    if (!force && engine_.scene_starting()) return false;
    const int w = window_.pixel_width(), h = window_.pixel_height();
    if (force || force_draw_) cache_.invalidate();
    force_draw_ = false;
    if (engine_.active_scene() != scene_ && arriving_.empty()) {
        arriving_ = engine_.active_scene();
        held_frames_ = 0;
        handed_tiles_ = 0;
        rasterised_before_ = pictures_->rasterisations();
        pixels_before_ = pictures_->rasterised_pixels();
    }
    prepare_next_scene(w, h);
    // A scene that comes with pictures still to make is shown once they are made, a budget
    // of them a frame, the frame before staying on screen meanwhile: no frame waits for them
    // all (a map's are a quarter of a second of rasterising without threads). One that
    // cannot be made holds it back for a second at most.
    const bool whole = !force && !arriving_.empty() && held_frames_ < kMostHeldFrames;
    pictures_->set_raster_budget(whole ? kArrivalBudget : kUnlimited);
    const bool changed = cache_.draw(engine_.draw_list(), engine_.language(), w, h, whole);
    // After the frame has found what it draws: of those, none is freed.
    if (!abandoned_.empty()) pictures_->release(std::exchange(abandoned_, {}));
    if (cache_.waiting_for_pictures()) {
        ++held_frames_;
        pictures_->end_frame();
        texts_->end_frame();
        return false;
    }
    if (!arriving_.empty()) {
        log_(arriving_ + " shown with " + std::to_string(handed_tiles_) +
             " tiles made ready before, " +
             std::to_string(pictures_->rasterisations() - rasterised_before_) +
             " rasterised for its first frame (" +
             std::to_string(pictures_->rasterised_pixels() - pixels_before_) + " pixels), over " +
             std::to_string(held_frames_ + 1) + (held_frames_ ? " frames" : " frame"));
        arriving_.clear();
    }
    // What the scene before drew and this one does not goes with it.
    if (engine_.active_scene() != scene_) {
        scene_ = engine_.active_scene();
        pictures_->drop_unused();
        texts_->drop_unused();
        trim_in_ = kTrimAfterFrames;
    }
#if defined(__GLIBC__)
    // What the scene before held is freed by now, scattered through the heap among what
    // stays: the allocator gives whole free pages back only when asked.
    if (trim_in_ > 0 && --trim_in_ == 0) malloc_trim(0);
#endif
    pictures_->end_frame();
    texts_->end_frame();
    if (!changed) return false;
    if (!screenshot.empty()) {
        cache_.to_window();
        std::string error;
        if (save_screenshot(window_.renderer(), w, h, screenshot, error)) {
            log_("screenshot of game time " + std::to_string(engine_.time()) + " written to " +
                 screenshot);
        } else {
            log_("screenshot failed: " + error);
            status_ = 1;
        }
    }
    cache_.present();
    if (std::exchange(first_frame_, false))
        log_("first frame drawn, " + std::to_string(SDL_GetTicks64()) + " ms after SDL started");
    return true;
}

}  // namespace pk::sdl
