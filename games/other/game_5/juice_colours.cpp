// The juice table, in the order of the round's draw.
#include "games/other/game_5/juice_colours.h"

#include <array>

#include "engine/fault.h"

namespace pk::games {

namespace {
struct Juice {
    const char* name;
    Colour colour;
};

constexpr float byte(int v) { return static_cast<float>(v) / 255.0f; }

constexpr std::array<Juice, 5> kJuices{{
    {"red", {byte(241), byte(53), byte(40), 1}},
    {"yellow", {byte(241), byte(255), byte(52), 1}},
    {"green", {byte(113), byte(188), byte(50), 1}},
    {"blue", {byte(0), byte(160), byte(255), 1}},
    {"orange", {byte(255), byte(188), byte(9), 1}},
}};
}  // namespace

const char* juice_colour_name(int index) { return kJuices.at(static_cast<std::size_t>(index)).name; }

Colour juice_colour(const std::string& name) {
    for (const Juice& j : kJuices)
        if (name == j.name) return j.colour;
    throw LayoutFault("no juice colour \"" + name + "\"");
}

}  // namespace pk::games
