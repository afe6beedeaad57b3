// Mouse and touch events into the engine's fingers: the left mouse button is finger 0, each
// finger on a touch screen a finger of its own, so that a hand resting on the screen does
// not stop another finger's drag. SDL also reports every touch as a mouse event; those
// copies are dropped, or a tap would count twice.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "app/sdl/window.h"
#include "engine/pointer.h"

namespace pk::sdl {

class PointerInput {
public:
    // Feeds `pointer` from `event`; true when the pointer was told something.
    bool handle(const SDL_Event& event, const PixelMapping& mapping, Pointer& pointer);
    // The window lost focus or went out of sight: every press held ends here.
    bool cancel(Pointer& pointer);
    bool down() const { return mouse_down_ || !touches_.empty(); }

private:
    struct Touch {
        SDL_TouchID touch;
        SDL_FingerID finger;
        Pointer::Finger id;
    };
    // The engine's finger for an SDL finger that is down; null when it is not.
    const Touch* find(const SDL_TouchFingerEvent& e) const;

    bool mouse_down_ = false;
    std::vector<Touch> touches_;
};

}  // namespace pk::sdl
