// The game's window and its renderer: a resizable window on a desktop, full screen when
// asked or when the display is phone-sized, high-DPI aware. Window points (mouse, touch)
// become renderer pixels in exactly one place, PixelMapping::to_pixels.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/math.h"

namespace pk::sdl {

// Window points to renderer pixels; the two differ on high-DPI screens.
struct PixelMapping {
    int points_w = 1, points_h = 1;
    int pixels_w = 1, pixels_h = 1;
    Vec2 to_pixels(float x_points, float y_points) const {
        return {x_points * static_cast<float>(pixels_w) / static_cast<float>(points_w),
                y_points * static_cast<float>(pixels_h) / static_cast<float>(points_h)};
    }
    // Touch positions come normalised to the window.
    Vec2 finger_to_pixels(float x, float y) const {
        return to_pixels(x * static_cast<float>(points_w), y * static_cast<float>(points_h));
    }
};

// Before SDL starts: whether any display could be reached (an X or Wayland server named in
// the environment, or a DRM device), since SDL would otherwise fall back to its offscreen
// driver and play to nobody. A video driver named in SDL_VIDEODRIVER is always believed.
bool display_reachable();
// After SDL starts: false when the video driver it chose shows nothing (offscreen, dummy).
bool video_driver_shows_anything();

// A display this small (its diagonal under 7 inches) is a phone's or a small tablet's.
bool is_phone_sized(int width_px, int height_px, float dpi);

struct WindowRequest {
    int width = 0, height = 0;  // points; 0 picks a size that fits the display
    bool fullscreen = false;
    // Full screen by itself on a phone-sized display; off where the host does it instead
    // (the web page asks the browser on the first touch).
    bool fullscreen_on_phone = true;
    // F11 switches full screen and Escape leaves it, as on every desktop; off where the host
    // owns full screen (a browser keeps both keys for itself).
    bool fullscreen_keys = true;
};

class Window {
public:
    // The window open() would make for `request`: its size in points, whether it fills the
    // screen, and the size it would show at (the display's when it fills it).
    struct Plan {
        int width = 0, height = 0;
        bool fullscreen = false;
        int shown_width = 0, shown_height = 0;
    };
    static Plan plan(const WindowRequest& request);
    // Needs SDL's video subsystem; null with `error` set when no window or renderer can be made.
    static std::unique_ptr<Window> open(const WindowRequest& request, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Reads the window and output sizes again; true when the pixel size changed.
    bool refresh_size();
    const PixelMapping& mapping() const { return mapping_; }
    // A key that switches full screen (see WindowRequest::fullscreen_keys): true when it did.
    bool switch_fullscreen_by_key(SDL_Keycode key);
    int pixel_width() const { return mapping_.pixels_w; }
    int pixel_height() const { return mapping_.pixels_h; }
    bool vsync() const { return vsync_; }
    int refresh_rate() const;
    // The window's pixels to a millimetre of its display, from the display's DPI; 0 where the
    // display does not say.
    float pixels_per_mm() const;
    int max_texture_size() const { return max_texture_; }
    std::string renderer_name() const { return renderer_name_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    PixelMapping mapping_;
    bool vsync_ = false;
    bool fullscreen_keys_ = true;
    int windowed_w_ = 1280, windowed_h_ = 800;  // the size to go back to from full screen
    int max_texture_ = 4096;
    std::string renderer_name_;
};

}  // namespace pk::sdl
