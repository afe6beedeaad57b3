// The juice table, in the order of the round's draw.
#include "games/other/game_5/juice_colours.h"

#include <array>

#include "engine/fault.h"

namespace pk::games {

namespace {
// Turns a draw number into a colour name and a name into its drawing colour, both from one table,
// so every name drawn has a colour.
struct Juice {
    const char* name;
    Colour colour;
};

constexpr std::array<Juice, 5> kJuices{{
    {"red", Colour::from_bytes(241, 53, 40)},
    {"yellow", Colour::from_bytes(241, 255, 52)},
    {"green", Colour::from_bytes(113, 188, 50)},
    {"blue", Colour::from_bytes(0, 160, 255)},
    {"orange", Colour::from_bytes(255, 188, 9)},
}};
}  // namespace

const char* juice_colour_name(int index) {
    // A negative index becomes a huge size_t, so at() throws for it just as it does for 5 and
    // above.
    return kJuices.at(static_cast<std::size_t>(index)).name;
}

Colour juice_colour(const std::string& name) {
    for (const Juice& j : kJuices)
        if (name == j.name) return j.colour;
    throw LayoutFault("no juice colour \"" + name + "\"");
}

}  // namespace pk::games
