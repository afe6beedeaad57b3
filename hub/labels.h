// The three labels of the map that follow the device's language: the more-games caption,
// the parents' caption and the gate's title. Every language without its own row reads English.
#pragma once

#include <string>

namespace pk::hub {

struct MapLabels {
    const char* more_games;   // text of "txtMoreGames", set by "moregames"
    const char* for_parents;  // text on "nav_forparents" itself
    const char* parental;     // text of "txtParentalControl", set by "nav_menu_close"
};

// The labels for a language code as the engine reports it ("es", "zh-Hans", "he", ...).
const MapLabels& labels_for(const std::string& language);

// Hebrew is laid out right to left.
bool is_right_to_left(const std::string& language);

}  // namespace pk::hub
