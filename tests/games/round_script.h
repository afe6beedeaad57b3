// A full-run script cut at its round marks: a line "#> round" is a comment to the driver, and
// to a test the place where it plays a round that a script cannot know (random kinds or
// colours). Segment i runs before round i + 1; a script without marks is one segment.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_driver.h"

namespace pk::testing {

inline std::vector<std::vector<app::ScriptCommand>> script_segments(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> texts(1);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("#> round", 0) == 0) texts.emplace_back();
        else texts.back() += line + "\n";
    }
    std::vector<std::vector<app::ScriptCommand>> out;
    for (const auto& text : texts) {
        std::istringstream s(text);
        out.push_back(app::parse_script(s));
    }
    return out;
}

}  // namespace pk::testing
