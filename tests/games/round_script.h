// A headless script of a full run from the map, cut at its "#> round" marks: to the driver a
// mark is a comment, to a full-run test it is where the test plays a round itself (a script
// cannot know the round's random draws).
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_driver.h"

namespace pk::testing {

// Segment i runs before round i + 1; the last one runs after the last round.
inline std::vector<std::vector<app::ScriptCommand>> script_segments(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> texts(1);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("#> round", 0) == 0)
            texts.emplace_back();
        else
            texts.back() += line + "\n";
    }
    std::vector<std::vector<app::ScriptCommand>> out;
    for (const auto& text : texts) {
        std::istringstream s(text);
        out.push_back(app::parse_script(s));
    }
    return out;
}

}  // namespace pk::testing
