// The yardstick for pipkin-play's whole-process costs: the least an SDL2 game can be, one
// window and one texture drawn at 60 frames per second (still, or moving with --animate).
// It says "first frame drawn" on standard error once its first frame is presented.
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool animate = argc > 1 && std::strcmp(argv[1], "--animate") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare-sdl-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800,
                         SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare-sdl-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 256, 256);
    static Uint32 pixels[256 * 256];
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            pixels[y * 256 + x] = 0xFF000000u | (static_cast<Uint32>(x) << 16) |
                                  (static_cast<Uint32>(y) << 8) | 0x90u;
    SDL_UpdateTexture(texture, nullptr, pixels, 256 * 4);

    const double period = 1.0 / 60.0,
                 frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double next = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    bool running = true, first = true;
    for (long frame = 0; running; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 189, 232, 255, 255);
        SDL_RenderClear(renderer);
        const int x =
            animate ? 512 + static_cast<int>(300 * std::sin(static_cast<double>(frame) * 0.05))
                    : 512;
        const SDL_Rect at{x, 272, 256, 256};
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        SDL_RenderPresent(renderer);
        if (first) {
            std::fprintf(stderr, "bare-sdl-window: first frame drawn\n");
            first = false;
        }
        // A timer as well as vsync: under Xvfb the present does not wait.
        next += period;
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
        if (next > now)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000.0));
        else
            next = now;
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
