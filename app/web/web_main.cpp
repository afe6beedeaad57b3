// pipkin-play in a browser page: the game on the page's frame loop, its settings in a folder
// the page keeps in IndexedDB (mounted and loaded by web/pre.js before main runs).
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_engine.h"
#include "app/web/page_status.h"
#include "app/web/synced_settings.h"

namespace {

struct WebGame {
    std::unique_ptr<pk::Engine> engine;
    double last_ms = 0;
};

void frame(void* arg) {
    auto& game = *static_cast<WebGame*>(arg);
    const double now = emscripten_get_now();
    // A tab in the background gets no frames; coming back must not jump the game ahead.
    const double dt = std::min(0.1, (now - game.last_ms) / 1000.0);
    game.last_ms = now;
    game.engine->step(static_cast<float>(dt));
    pk::web::publish_frame(*game.engine);
}

}  // namespace

int main(int argc, char** argv) {
    pk::app::Options options;
    try {
        options = pk::app::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "pipkin-play: %s\n", e.what());
        return 2;
    }
    // The page's file system: assets and generated sounds preloaded, settings on IDBFS.
    setenv("PIPKIN_ASSETS", "/assets:/generated", 1);
    if (options.data_dir.empty()) options.data_dir = "/settings";

    static WebGame game;
    game.engine = pk::app::make_game_engine(options, nullptr, 1280, 800, pk::web::make_synced_settings);
    if (!pk::app::start_game(*game.engine, options)) return 1;
    game.last_ms = emscripten_get_now();
    emscripten_set_main_loop_arg(frame, &game, 0, true);
    return 0;
}
