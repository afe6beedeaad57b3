// The browser shows a canvas whole: WebGL's drawing buffer is not kept from one frame to the
// next, so no part of it can be shown alone.
#include "app/sdl/partial_present.h"

namespace pk::sdl {

std::unique_ptr<PartialPresent> PartialPresent::open(SDL_Window*, SDL_Renderer*) {
    return nullptr;
}

}  // namespace pk::sdl
