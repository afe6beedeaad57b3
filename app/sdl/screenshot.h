// Writes what the renderer has drawn (before it is presented) to a PNG file.
#pragma once

#include <string>

struct SDL_Renderer;

namespace pk::sdl {

// False with `error` set when the pixels cannot be read or the file cannot be written.
bool save_screenshot(SDL_Renderer* renderer, int width, int height, const std::string& file,
                     std::string& error);

}  // namespace pk::sdl
