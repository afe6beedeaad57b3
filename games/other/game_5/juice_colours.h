// The five juices of the juice bar: the wished colour drawn for a round, and the colour a
// juice is drawn in (the glass, the stream, the think bubble).
#pragma once

#include <string>

#include "engine/math.h"

namespace pk::games {

// The colour name for draw `index` 0 to 4: "red", "yellow", "green", "blue", "orange".
const char* juice_colour_name(int index);

// The juice colour of a colour name; a name outside the table is a layout fault.
Colour juice_colour(const std::string& name);

}  // namespace pk::games
