// The pre-scan: outside strings, brackets, keys and number lexemes.
#include "engine/json_scan.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

namespace pk {

namespace {

// What the scan is inside: an array, or an object with the keys met so far.
struct Open {
    // Stays false for an array, whose strings are all values, so `keys` is then left empty.
    bool object = false;
    // True after '{' and after each comma at this level, and cleared once the key is read, so the
    // string after the colon is taken as a value.
    bool key_next = false;  // the next string is a key
    std::set<std::string> keys;
};

// A key as the parser reads it: escapes decoded, so "a" and "\u0061" are the same key.
std::string key_text(std::string_view raw) {
    if (raw.find('\\') == std::string_view::npos) return std::string(raw);
    // Putting the quotes back makes the raw text a JSON document of its own. With exceptions off,
    // a bad escape gives a discarded value instead of throwing, and the raw text then stands in
    // for the key.
    const auto decoded =
        nlohmann::json::parse("\"" + std::string(raw) + "\"", nullptr, /*allow_exceptions=*/false);
    return decoded.is_string() ? decoded.get<std::string>() : std::string(raw);
}

}  // namespace

std::string excerpt(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    return std::string(text.substr(0, most)) + "...";
}

JsonScan scan_json(std::string_view text) {
    JsonScan scan;
    int line = 1;
    std::vector<Open> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (c == '"') {
            const std::size_t start = i + 1;
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string. Brackets, commas and digits in here never reach the branches below.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\n') ++line;
                if (text[i] == '\\') ++i;
            }
            if (open.empty() || !open.back().object || !open.back().key_next) continue;
            open.back().key_next = false;
            const std::string key = key_text(text.substr(start, i - start));
            if (!open.back().keys.insert(key).second) {
                scan.error = JsonScanError{
                    line, "the key \"" + excerpt(key) + "\" is given twice in one object"};
                return scan;
            }
        } else if (c == '{' || c == '[') {
            if (c == '{') scan.brace_lines.push_back(line);
            open.push_back({c == '{', c == '{', {}});
            // Tested after the push, so 64 open levels pass and the 65th is refused.
            if (open.size() > static_cast<std::size_t>(kMaxJsonNesting)) {
                scan.error = JsonScanError{
                    line, "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels"};
                return scan;
            }
        } else if (c == '}' || c == ']') {
            // Syntax is not judged here: a stray closer is ignored, and either kind closes
            // whatever is open.
            if (!open.empty()) open.pop_back();
        } else if (c == ',') {
            if (!open.empty()) open.back().key_next = open.back().object;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            while (end < text.size() &&
                   std::string_view("+-.0123456789eE").find(text[end]) != std::string_view::npos)
                ++end;
            const std::string number(text.substr(i, end - i));
            // strtod gives infinity on overflow, so 1e999 is refused, while 1e-999 merely
            // underflows and passes.
            if (!std::isfinite(std::strtod(number.c_str(), nullptr))) {
                scan.error = JsonScanError{line, "the number " + excerpt(number) + " is too large"};
                return scan;
            }
            // Stops on the number's last character, since the loop's own ++i steps past it.
            i = end - 1;
        }
    }
    return scan;
}

}  // namespace pk
