// One pass over a JSON file's raw text before it is parsed: the line of every '{' (the
// parser gives values no positions), and the limits every file the engine reads is held to,
// a stated nesting depth and numbers that fit a double. The parser itself copes with both,
// but the walks over a parsed document recurse, and a number out of range throws past the
// loaders.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

// Objects and arrays nest at most this deep in any scene, template or controller file
// (the deepest real file nests 14 levels).
inline constexpr int kMaxJsonNesting = 64;

struct JsonLimitError {
    int line;
    std::string message;
};

struct JsonScan {
    std::vector<int> brace_lines;         // the line of each '{' outside strings, in order
    std::optional<JsonLimitError> error;  // the first place past a limit
};

JsonScan scan_json(std::string_view text);

}  // namespace pk
