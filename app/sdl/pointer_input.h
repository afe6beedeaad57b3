// Mouse and touch events into the engine's one pointer: the first finger or the left
// mouse button. SDL also reports every touch as a mouse event; those copies are dropped,
// or a tap would count twice. A second finger is ignored while the first is down.
#pragma once

#include <SDL2/SDL.h>

#include "app/sdl/window.h"

namespace pk {
class Pointer;
}

namespace pk::sdl {

class PointerInput {
public:
    // Feeds `pointer` from `event`; true when the pointer was told something.
    bool handle(const SDL_Event& event, const PixelMapping& mapping, Pointer& pointer);
    // The window lost focus or the app went to the background: a held press ends here.
    bool cancel(Pointer& pointer);
    bool down() const { return finger_down_ || mouse_down_; }

private:
    bool finger_down_ = false, mouse_down_ = false;
    SDL_TouchID touch_ = 0;
    SDL_FingerID finger_ = 0;
};

}  // namespace pk::sdl
