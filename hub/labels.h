// The labels that follow the device's language: the three of the map (the more-games
// caption, the parents' caption and the gate's title) and the short captions under the
// buttons of the parents' page (the diary's comes from diary_labels.h). Every language
// without its own row reads English.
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

// The caption under the parents' page button of that name ("emailSend", "btnRate",
// "facebookFollow", "btnPrivacy", "btnTerms", "twitterFollow", "btnDiary"); null for any
// other name.
const char* parents_button_label(const std::string& language, const std::string& button);

// Hebrew is laid out right to left.
bool is_right_to_left(const std::string& language);

}  // namespace pk::hub
