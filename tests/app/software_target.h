// A software renderer drawing into a surface: the real SDL drawing path without a display.
#pragma once

#include <SDL2/SDL.h>

struct SoftwareTarget {
    SDL_Surface* surface;
    SDL_Renderer* renderer;

    explicit SoftwareTarget(int width = 256, int height = 256)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
};
