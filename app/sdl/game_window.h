// The game in its window: the frame loop that steps the engine with real time, feeds it
// the pointer, draws its frames when they change and sleeps while nothing does. A script
// (the headless driver's commands) can drive it instead of a child, frame by frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "app/options.h"
#include "app/sdl/draw_list_renderer.h"
#include "app/sdl/frame_cache.h"
#include "app/sdl/frame_pacer.h"
#include "app/sdl/picture_cache.h"
#include "app/sdl/pointer_input.h"
#include "app/sdl/scene_ahead.h"
#include "app/sdl/text_renderer.h"
#include "app/sdl/window.h"
#include "engine/engine_host.h"

namespace pk::sdl {

class GameWindow {
public:
    // `pictures` and `texts` made before the window (warm_start.h), or null to make them here.
    GameWindow(Window& window, EngineHost& engine, const app::Options& options, LogFn log,
               std::unique_ptr<PictureCache> pictures = nullptr,
               std::unique_ptr<TextRenderer> texts = nullptr);

    // Plays until the window closes (or the screenshot asked for is taken); the exit status.
    int play();
    // Plays `commands` at 60 frames per game second, each frame drawn; ends with the script.
    int play_script(const std::vector<app::ScriptCommand>& commands);
    // One frame of a loop the platform runs instead of play() (the browser's frame loop),
    // `elapsed` real seconds after the last: the queued events, then the step and drawing.
    // True when it presented.
    bool step_once(double elapsed);
    const PictureCache& pictures() const { return *pictures_; }
    // The page was hidden or shown (the browser's visibility, which SDL would report only at
    // the next frame, after the time away): from then on the page alone says so.
    void page_visibility(bool hidden);

private:
    // Handles queued events, first waiting up to `wait_ms` for one (-1: as long as it takes).
    // True when one of them matters to the game (input, resize, exposure, quit).
    bool pump_events(int wait_ms);
    bool handle(const SDL_Event& event);
    void resized();
    // The window went out of sight (unmapped, minimised, the app in the background) or back.
    void set_hidden(bool hidden);
    // One scripted frame of `dt` game seconds: step, then after_step. True when it presented.
    bool frame(double dt);
    // After a step: the timed screenshot, the drawing. True when it presented.
    bool after_step();
    // Draws and presents the frame when it differs from the one on screen (or `force`),
    // saving it to `screenshot` first when one is given.
    bool present(bool force, const std::string& screenshot = {});
    // Makes the pictures of the scene the game expects next ready, or hands them over when
    // it has come.
    void prepare_next_scene(int width, int height);
    bool busy() const;
    // The scene that came waits for its pictures, the frame before staying on screen.
    bool holding() const { return cache_.waiting_for_pictures(); }
    // How many of the display's frame periods the next frame may take: more than one while
    // only endless loops move and no finger has touched the screen for a moment.
    int periods() const;

    Window& window_;
    EngineHost& engine_;
    LogFn log_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<TextRenderer> texts_;
    DrawListRenderer renderer_;
    FrameCache cache_;
    SceneAhead ahead_;
    FramePacer pacer_;
    PointerInput input_;
    std::string screenshot_;  // --screenshot FILE at --at seconds of game time
    double screenshot_at_;
    bool scripted_ = false, quit_ = false, force_draw_ = true, first_frame_ = true;
    bool page_visibility_ = false;
    int settle_ = 0;   // frames still stepped after the screen last changed
    int trim_in_ = 0;  // frames until the heap is trimmed after a scene change; 0: not due
    int status_ = 0;
    double last_touch_ = -1e9;            // seconds_now() of the last pointer event
    double last_frame_ = 0;               // seconds_now() of the last real-time frame
    std::string scene_;                   // the scene the last frame drew
    std::vector<std::string> abandoned_;  // textures made ready for a scene that will not come
    // The scene that came and is not shown yet: the tiles made ready for it ahead, the count
    // of rasterisations before it, to tell how many it had to make itself, and the frames
    // it has been held back for them.
    std::string arriving_;
    std::size_t handed_tiles_ = 0, rasterised_before_ = 0;
    std::uint64_t pixels_before_ = 0;
    int held_frames_ = 0;
};

}  // namespace pk::sdl
