// Sending only the changed rectangles of the window's back buffer to the screen, where the
// platform can (GLX_MESA_copy_sub_buffer under X11, Mesa's drivers): the back buffer then
// keeps the frame from one present to the next, and a frame that changes a few pixels copies
// only those. One implementation per platform; where there is none, open() gives null.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "app/sdl/damage.h"

namespace pk::sdl {

class PartialPresent {
public:
    virtual ~PartialPresent() = default;
    // The window's back buffer shown a part at a time; null when it cannot be.
    static std::unique_ptr<PartialPresent> open(SDL_Window* window, SDL_Renderer* renderer);
    // Shows `rects` of the back buffer (top-left origin) on the screen; false when they could
    // not be copied (the window is changing size), and the frame has to be shown whole.
    virtual bool show(const std::vector<PixelRect>& rects, int height) = 0;
};

}  // namespace pk::sdl
