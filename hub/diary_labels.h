// The texts of the play diary page and of its button on the parents' page, in the same
// languages as the map's labels (every other language reads English). Numbers never share
// a text element with words: a right-to-left text would lay its digits out backwards.
#pragma once

#include <array>
#include <string>

#include "engine/local_time.h"

namespace pk::hub {

struct DiaryLabels {
    const char* title;                    // the page's title and its button's caption: "Play diary"
    std::array<const char*, 7> weekdays;  // short, Monday first
    const char* day_month;                // "%d/%m": day and month as the language writes them
    const char* minutes;                  // the unit beside a number of minutes
    const char* most_played;
    const char* toys_won;
    const char* nothing;  // a week without play
    const char* music;
    const char* sounds;
    const char* keep;       // the switch that keeps the diary
    const char* erase;      // the button that deletes it
    const char* confirm;    // the question before deleting
    const char* only_here;  // where the diary is kept
};

const DiaryLabels& diary_labels(const std::string& language);

// The day and month of day number `day` in the language's form ("13/5", "13.5.", "5/13").
std::string day_month_text(const std::string& language, int day);

}  // namespace pk::hub
