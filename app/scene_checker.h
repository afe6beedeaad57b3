// The scene checker (pipkin-play --check): reads every scene, template and animation
// controller under the asset roots, looks up everything they name, and plays each scene
// headless for a few seconds to catch what only running shows (a delayed call of a method
// that does not exist, a template copied from where a child could touch it); and checks the
// catalogue of games against the files it names.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/type_info.h"

namespace pk::app {

struct CheckFinding {
    std::string file;
    int line = 0;
    std::string object;  // the object's path, or empty
    std::string message;
    // "file:line: object "path": message"
    std::string text() const;
};

struct CheckOptions {
    std::vector<std::filesystem::path> roots = Resources::default_roots();
    std::vector<std::string> scenes;  // the scenes to play; empty: every scene under the roots
    double seconds = 12;              // game time each scene plays
    // Component types beyond the game's own that the files may name (a test's).
    std::function<void(ComponentRegistry&)> more_components;
};

std::vector<CheckFinding> check_assets(const CheckOptions& options);
// Prints every finding and a summary to `out`; the process exit status (1 on any finding).
int run_check(const CheckOptions& options, std::ostream& out);

}  // namespace pk::app
