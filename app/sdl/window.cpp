// Opening the window and a renderer for it, and keeping their sizes.
#include "app/sdl/window.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace pk::sdl {

// Divides the pixel diagonal by the DPI to get inches: 1080 x 2400 at 400 DPI is about 2632 / 400
// = 6.6, so a phone. An unknown DPI or size counts as not a phone, which leaves plan() with an
// ordinary window.
bool is_phone_sized(int width_px, int height_px, float dpi) {
    if (dpi <= 0 || width_px <= 0 || height_px <= 0) return false;
    return std::hypot(static_cast<float>(width_px), static_cast<float>(height_px)) / dpi < 7.0f;
}

namespace {
// A variable that is set but empty counts as not set, here and in has_env.
bool asked_for_driver() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver && *driver;
}
#if defined(__linux__) && !defined(__ANDROID__)
bool has_env(const char* name) {
    const char* v = SDL_getenv(name);
    return v && *v;
}
#endif
}  // namespace

bool display_reachable() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (asked_for_driver() || has_env("DISPLAY") || has_env("WAYLAND_DISPLAY")) return true;
    // With the error code, a missing /dev/dri gives an empty range instead of an exception, and
    // the answer is then false.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("card", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

bool video_driver_shows_anything() {
    // A driver named by the user passes even when it is one of those refused below, so a run with
    // SDL_VIDEODRIVER=dummy goes ahead.
    if (asked_for_driver()) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    return name != "offscreen" && name != "dummy" && name != "evdev";
}

namespace {

SDL_Renderer* make_renderer(SDL_Window* window, bool& vsync) {
    // Vsync first; some drivers refuse a renderer with it, so then without, then in software.
    const Uint32 tries[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                            SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE};
    for (Uint32 flags : tries) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(r, &info);
            // Read back from the renderer rather than taken from the flags asked for, since the
            // two may differ.
            vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            return r;
        }
    }
    return nullptr;
}

}  // namespace

// Creates nothing, so a caller can learn the shown size before open() runs; open() works from the
// same plan. SDL's video must already be started, as the display is queried here.
Window::Plan Window::plan(const WindowRequest& request) {
    SDL_DisplayMode mode{};
    const bool have_mode = SDL_GetCurrentDisplayMode(0, &mode) == 0;
    // Stays 0 when SDL cannot tell, and is_phone_sized then answers false.
    float dpi = 0;
    SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr);
    Plan p;
    p.fullscreen = request.fullscreen || (request.fullscreen_on_phone && have_mode &&
                                          is_phone_sized(mode.w, mode.h, dpi));
    p.width = request.width;
    p.height = request.height;
    // One missing side replaces both: a request of 1000 x 0 is sized as if nothing had been asked.
    if (p.width <= 0 || p.height <= 0) {
        // 1280 x 800 points, or the largest 16:10 window that fits the usable display area.
        p.width = 1280;
        p.height = 800;
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // The tighter side decides, and 1.0 keeps a large display from enlarging the window. A
            // usable area of 1366 x 728 gives min(1, 0.96, 0.819), so 1048 x 655.
            const float fit =
                std::min({1.0f, 0.9f * static_cast<float>(usable.w) / static_cast<float>(p.width),
                          0.9f * static_cast<float>(usable.h) / static_cast<float>(p.height)});
            p.width = static_cast<int>(static_cast<float>(p.width) * fit);
            p.height = static_cast<int>(static_cast<float>(p.height) * fit);
        }
    }
    p.shown_width = p.fullscreen && have_mode ? mode.w : p.width;
    p.shown_height = p.fullscreen && have_mode ? mode.h : p.height;
    return p;
}

std::unique_ptr<Window> Window::open(const WindowRequest& request, std::string& error) {
    const Plan p = plan(request);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (p.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = p.width, h = p.height;
    // The constructor is private, out of make_unique's reach. From here on, an early return
    // destroys whatever was already made.
    std::unique_ptr<Window> out(new Window());
    out->window_ = SDL_CreateWindow("Pipkin Play", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    w, h, flags);
    if (!out->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(out->window_, 320, 200);
    out->fullscreen_keys_ = request.fullscreen_keys;
    out->renderer_ = make_renderer(out->window_, out->vsync_);
    if (!out->renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(out->renderer_, &info);
    out->renderer_name_ = info.name ? info.name : "";
    // Some drivers report 0 x 0: keep a size every renderer can hold.
    if (info.max_texture_width > 0 && info.max_texture_height > 0)
        out->max_texture_ = std::min(info.max_texture_width, info.max_texture_height);
    SDL_SetRenderDrawBlendMode(out->renderer_, SDL_BLENDMODE_BLEND);
    // Comes after the renderer is made, because the output size is read from it.
    out->refresh_size();
    return out;
}

Window::~Window() {
    // The renderer goes before the window it draws into. Either may be null when open() gave up
    // halfway.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool Window::refresh_size() {
    PixelMapping m;
    SDL_GetWindowSize(window_, &m.points_w, &m.points_h);
    // Without an output size, a point is taken to be one pixel.
    if (SDL_GetRendererOutputSize(renderer_, &m.pixels_w, &m.pixels_h) != 0) {
        m.pixels_w = m.points_w;
        m.pixels_h = m.points_h;
    }
    // PixelMapping and pixels_per_mm() divide by the points, so no side may be 0.
    m.points_w = std::max(m.points_w, 1);
    m.points_h = std::max(m.points_h, 1);
    m.pixels_w = std::max(m.pixels_w, 1);
    m.pixels_h = std::max(m.pixels_h, 1);
    // A change in points alone is stored but not reported.
    const bool changed = m.pixels_w != mapping_.pixels_w || m.pixels_h != mapping_.pixels_h;
    mapping_ = m;
    return changed;
}

bool Window::switch_fullscreen_by_key(SDL_Keycode key) {
    if (!fullscreen_keys_) return false;
    // Asked of SDL each time, so no flag of our own can go stale. The desktop full screen flag
    // includes this bit.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // Escape in a windowed game is not consumed; false leaves the key to the caller.
    if (key != SDLK_F11 && !(key == SDLK_ESCAPE && full)) return false;
    if (!full) {
        // Saved before the switch, while SDL still reports the windowed size. A window that opened
        // full screen has none saved and returns to the 1280 x 800 defaults.
        SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        // Without a window manager nobody else gives the window its size back.
        SDL_SetWindowSize(window_, windowed_w_, windowed_h_);
    }
    return true;
}

int Window::refresh_rate() const {
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when it is unspecified, so that falls through to 60 as well.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

float Window::pixels_per_mm() const {
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0)
        return 0;
    // The display's DPI counts its points; a high-DPI window has more pixels to each.
    const float pixels_per_point =
        static_cast<float>(mapping_.pixels_w) / static_cast<float>(mapping_.points_w);
    // 25.4 mm make an inch: 96 DPI with 2560 pixels over 1280 points gives 96 * 2 / 25.4, about
    // 7.6 pixels.
    return dpi * pixels_per_point / 25.4f;
}

}  // namespace pk::sdl
