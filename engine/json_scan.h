// One pass over a JSON file's raw text before it is parsed: the line of every '{' (the
// parser gives values no positions), and the rules every file the engine reads is held to:
// a stated nesting depth, numbers that fit a double, and no key twice in one object. The
// parser itself copes with all three, but the walks over a parsed document recurse, a number
// out of range throws past the loaders, and a repeated key keeps only its last value, so the
// objects inside the first would no longer pair with the lines found here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

// Objects and arrays nest at most this deep in any scene, template or controller file
// (the deepest real file nests 14 levels).
inline constexpr int kMaxJsonNesting = 64;

struct JsonScanError {
    int line;
    std::string message;
};

struct JsonScan {
    std::vector<int> brace_lines;        // the line of each '{' outside strings, in order
    std::optional<JsonScanError> error;  // the first place that breaks a rule
};

JsonScan scan_json(std::string_view text);

// `text` cut to at most `most` characters for a message ("1234567890..."), so that a
// refusal never echoes a huge value whole.
std::string excerpt(std::string_view text, std::size_t most = 24);

}  // namespace pk
