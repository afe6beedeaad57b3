// Until the SDL window exists: the game runs headless only.
#include <cstdio>

#include "app/game_engine.h"

namespace pk::app {

int run_window(const Options&) {
    std::fprintf(stderr, "pipkin-play: this build has no window yet; use --headless --script FILE\n");
    return 1;
}

}  // namespace pk::app
