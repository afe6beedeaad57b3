// Watching for the window's close between waits on other threads.
#include "app/sdl/quit_watch.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace pk::sdl {

namespace {
std::atomic<bool> requested{false};
}

void note_quit_requested() {
    requested = true;
}

bool quit_requested() {
    if (requested) return true;
    // Peeked, not taken: the frame loop still reads it and ends as it always does.
    SDL_PumpEvents();
    SDL_Event e;
    if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_APP_TERMINATING) > 0) requested = true;
    return requested;
}

void wait_watching_quit(const std::function<bool()>& done) {
    while (!done()) {
        if (quit_requested()) {
            std::fputs("pipkin-play: closed while pictures were still being drawn; ended at once\n",
                       stderr);
            std::fflush(nullptr);
            std::_Exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace pk::sdl
