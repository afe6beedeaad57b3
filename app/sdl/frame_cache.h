// The frame kept from one present to the next, so that a frame is drawn again only where it
// changed (damage.h): where items moved, came, went or changed their look. The kept frame
// lives in the window's back buffer when the changed rectangles alone can be sent to the
// screen (partial_present.h), otherwise in a texture that is copied to the screen whole.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/sdl/damage.h"
#include "app/sdl/draw_list_renderer.h"
#include "app/sdl/partial_present.h"

namespace pk::sdl {

class FrameCache {
public:
    // Where the frame is kept: nowhere (every change draws it whole), in a texture, or in
    // the back buffer.
    enum class Keep { Nothing, Texture, BackBuffer };

    // Keeps the frame in the back buffer when `partial` is given, in a texture when `keep`
    // asks for one and the renderer has target textures, else nowhere.
    FrameCache(SDL_Renderer* renderer, DrawListRenderer& drawing, Keep keep,
               std::unique_ptr<PartialPresent> partial);
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    // Draws whatever of `list` differs from the frame kept; false when nothing does. With
    // `only_whole`, draws nothing either while some of its pictures are still to be made
    // (waiting_for_pictures() says so): the frame on screen stays.
    bool draw(const DrawList& list, const std::string& language, int width, int height,
              bool only_whole = false);
    bool waiting_for_pictures() const { return waiting_; }
    // The next draw draws everything (the window was exposed or resized, the device reset).
    void invalidate() { damage_.invalidate(); }
    // The whole frame in the window's back buffer, to be read back before present().
    void to_window();
    // Shows the frame drawn.
    void present();
    // The device lost its textures.
    void drop_textures();

    Keep keep() const { return keep_; }
    // The rectangles the last draw drew.
    const std::vector<PixelRect>& drawn() const { return drawn_; }
    // How many items changed in the last draw (damage.h).
    std::size_t changes() const { return damage_.changes(); }

private:
    bool texture_ready(int width, int height);

    SDL_Renderer* renderer_;
    DrawListRenderer& drawing_;
    Keep keep_;
    std::unique_ptr<PartialPresent> partial_;
    Damage damage_;
    std::vector<DrawnLook> looks_;
    std::vector<PixelRect> drawn_;
    SDL_Texture* kept_ = nullptr;
    int width_ = 0, height_ = 0;  // the kept texture's
    int screen_width_ = 0, screen_height_ = 0;
    // Presents left that swap the whole frame: the back buffer takes a new window size
    // only at a swap, and copying rectangles of a size it does not have yet fails.
    int swaps_left_ = 0;
    bool in_window_ = false;
    bool waiting_ = false;
};

}  // namespace pk::sdl
