// pipkin-play: the game in a window, or headless with a script.
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_engine.h"
#include "app/scene_checker.h"

// Parses the command line and hands the run to one mode: help comes before --check, and --check
// before headless or windowed play. The mode's result is the exit status; a bad command line gives
// 2 and prints the usage.
int main(int argc, char** argv) {
    pk::app::Options options;
    try {
        options = pk::app::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "pipkin-play: %s\n%s", e.what(), pk::app::usage_text());
        return 2;
    }
    if (options.help) {
        std::fputs(pk::app::usage_text(), stdout);
        return 0;
    }
    if (options.check) return pk::app::run_check({}, std::cout);
    return options.headless ? pk::app::run_headless(options) : pk::app::run_window(options);
}
