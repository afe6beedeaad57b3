// Reading back the frame and saving it with SDL2_image.
#include "app/sdl/screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace pk::sdl {

bool save_screenshot(SDL_Renderer* renderer, int width, int height, const std::string& file,
                     std::string& error) {
    // RGB without alpha: a screen is opaque whatever the back buffer's alpha holds.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                                   surface->pitch) == 0;
    if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
    if (ok && IMG_SavePNG(surface, file.c_str()) != 0) {
        ok = false;
        error = "cannot write " + file + ": " + IMG_GetError();
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace pk::sdl
