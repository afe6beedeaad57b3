// Assembling the game's engine, and the headless session.
#include "app/game_engine.h"

#include <cstdio>
#include <iostream>
#include <random>

#include "app/game_setup.h"
#include "app/headless_driver.h"
#include "engine/language.h"

namespace pk::app {

// Turns parsed options into an engine and plays a headless session on it. make_game_engine fills
// an EngineConfig, moves it into the host, opens the trace and registers the game's components.
// start_game works on that engine, running the start-up step before it loads the first scene.
// run_headless joins the two and feeds a HeadlessDriver, either from a script read whole
// beforehand or line by line from standard input.
std::unique_ptr<EngineHost> make_game_engine(const Options& o, std::unique_ptr<AudioBackend> audio,
                                             std::unique_ptr<UrlOpener> urls, int w, int h,
                                             const SettingsWrapper& wrap_settings) {
    EngineConfig config;
    // --seed wins; without it a headless run gets 1, so the same script starts from the same seed
    // again, and a windowed run gets a random one.
    config.seed =
        o.seed.value_or(o.headless ? 1 : static_cast<unsigned long long>(std::random_device{}()));
    config.screen_width = w;
    config.screen_height = h;
    config.language = system_language(o.language);
    if (!o.model.empty()) config.device_model = o.model;
    if (!o.clock.empty()) config.clock_start = parse_local_time(o.clock);
    config.audio = std::move(audio);
    config.urls = std::move(urls);
    config.usage = make_local_usage_stats();
    const auto folder =
        o.data_dir.empty() ? default_data_folder() : std::filesystem::path(o.data_dir);
    config.settings = open_sqlite_settings(folder, [](const std::string& line) {
        std::fprintf(stderr, "pipkin-play: %s\n", line.c_str());
    });
    // The wrapper takes ownership of the store and what it returns takes the store's place, so
    // this must come before config is moved into the host. An empty wrapper leaves the store as it
    // is.
    if (wrap_settings) config.settings = wrap_settings(std::move(config.settings));
    auto engine = std::make_unique<EngineHost>(std::move(config));
    if (!o.trace.empty() && !engine->trace().open(o.trace))
        std::fprintf(stderr, "pipkin-play: cannot write the trace to %s\n", o.trace.c_str());
    engine->trace().keep_lines(false);
    register_game_components(*engine);
    return engine;
}

bool start_game(EngineHost& engine, const Options& o) {
    before_first_scene(engine);
    return engine.load_scene_now(o.scene.empty() ? "IntroScene" : o.scene);
}

// Returns 2 when the script can't be read or parsed, 1 when the first scene doesn't load, and 0
// otherwise, also after a quit command.
int run_headless(const Options& o) {
    std::vector<ScriptCommand> commands;
    const bool interactive = o.script == "-";
    if (!interactive) {
        try {
            commands = read_script_file(o.script);
        } catch (const std::invalid_argument& e) {
            std::fprintf(stderr, "pipkin-play: %s\n", e.what());
            return 2;
        }
    }
    // No window: the screen is the size asked for, or the 1280 x 800 that scripts' pixels assume.
    auto engine = o.width > 0 ? make_game_engine(o, nullptr, nullptr, o.width, o.height)
                              : make_game_engine(o, nullptr, nullptr, 1280, 800);
    if (!start_game(*engine, o)) return 1;
    HeadlessDriver driver(*engine);
    if (!interactive) {
        for (const auto& c : commands)
            if (!driver.run(c)) break;
        return 0;
    }
    std::string line;
    int number = 0;
    while (std::getline(std::cin, line)) {
        try {
            // The number goes up for lines that hold no command too, so messages match the input.
            // A bad line here is reported and the next one read, whereas in a script file it ends
            // the run before the engine is built.
            auto c = parse_script_line(line, ++number);
            if (c && !driver.run(*c)) break;
        } catch (const std::invalid_argument& e) {
            std::fprintf(stderr, "pipkin-play: %s\n", e.what());
        }
    }
    return 0;
}

}  // namespace pk::app
