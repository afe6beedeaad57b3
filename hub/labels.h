// The labels that follow the device's language: the three of the map (the more-games
// caption, the parents' caption and the gate's title), the short captions under the
// buttons of the parents' page (the diary's comes from diary_labels.h), and the page's line
// on won toys that are not kept. Every language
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

// What the parents' page says when won toys are not all kept: they cannot be saved now (the
// storage is full or read-only), or a damaged file cost some when the game started.
enum class StorageNotice { CannotSave, Lost };
const char* storage_notice(const std::string& language, StorageNotice notice);

// Hebrew is laid out right to left.
bool is_right_to_left(const std::string& language);

}  // namespace pk::hub
