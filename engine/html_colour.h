// HTML colour parsing: the CSS colour names and #RGB, #RRGGBB, #RGBA, #RRGGBBAA.
#pragma once

#include <optional>
#include <string_view>

#include "engine/math.h"

namespace pk {

// Anything else (empty text, a bad digit, a wrong length, an unknown name) gives nothing.
std::optional<Colour> parse_html_colour(std::string_view text);

}  // namespace pk
