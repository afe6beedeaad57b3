// What every JSON file the engine reads is held to before it is parsed: a stated nesting
// depth and numbers that fit a double. The parser itself copes with both, but the walks
// over a parsed document recurse, and a number out of range throws past the loaders.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pk {

// Objects and arrays nest at most this deep in any scene, template or controller file
// (the deepest real file nests 14 levels).
inline constexpr int kMaxJsonNesting = 64;

struct JsonLimitError {
    int line;
    std::string message;
};

// The first place where `text` nests too deep or holds a number too large for a double.
std::optional<JsonLimitError> check_json_limits(std::string_view text);

}  // namespace pk
