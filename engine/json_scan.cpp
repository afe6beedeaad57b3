// The pre-scan: outside strings, brackets and number lexemes.
#include "engine/json_scan.h"

#include <cmath>
#include <cstdlib>

namespace pk {

JsonScan scan_json(std::string_view text) {
    JsonScan scan;
    int line = 1, depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            if (c == '{') scan.brace_lines.push_back(line);
            if (++depth > kMaxJsonNesting) {
                scan.error = JsonLimitError{
                    line, "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels"};
                return scan;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            while (end < text.size() &&
                   std::string_view("+-.0123456789eE").find(text[end]) != std::string_view::npos)
                ++end;
            const std::string number(text.substr(i, end - i));
            if (!std::isfinite(std::strtod(number.c_str(), nullptr))) {
                const std::string shown =
                    number.size() > 24 ? number.substr(0, 24) + "..." : number;
                scan.error = JsonLimitError{line, "the number " + shown + " is too large"};
                return scan;
            }
            i = end - 1;
        }
    }
    return scan;
}

}  // namespace pk
