// The command line of pipkin-play: a few options for testers and developers.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pk::app {

// Where the window keeps its last frame, so that the next draws only what changed:
// wherever suits the renderer best, in a texture, or nowhere (every change draws it whole).
enum class FrameCacheChoice { Auto, Texture, Off };

// The window sizes --size accepts, in points.
inline constexpr unsigned long long kMinWindowSide = 64, kMaxWindowSide = 16384;

struct Options {
    bool headless = false;
    bool fullscreen = false;
    std::optional<unsigned long long> seed;
    std::string data_dir;  // empty: the user's data folder
    std::string language;  // empty: the system language
    std::string model;     // empty: the platform's device model
    std::string scene;     // empty: the first scene
    std::string clock;     // empty: the system's clock; else the local time the run starts at
    std::string trace;
    std::string script;         // "-" reads standard input
    int width = 0, height = 0;  // window size; 0 picks one
    std::string screenshot;
    float screenshot_at = 0;
    FrameCacheChoice frame_cache = FrameCacheChoice::Auto;
    bool help = false;
    bool check = false;  // check the scenes under the assets instead of playing
};

// Throws std::invalid_argument with a message for a bad command line.
Options parse_options(const std::vector<std::string>& args);
const char* usage_text();

}  // namespace pk::app
