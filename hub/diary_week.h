// One week of the play diary as the diary page shows it: per day the time played, the rounds
// and the games played, the toys won with their day, and the three games played most.
// Weeks run from Monday to Sunday.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/play_diary.h"

namespace pk::hub {

struct DiaryDay {
    int day = 0;  // day number (local_time.h)
    double seconds = 0;
    int rounds = 0;
    std::vector<std::string> games;  // the games played, the longest played first
};

struct DiaryToy {
    std::string game;
    int day = 0;
};

struct DiaryGame {
    std::string game;
    double seconds = 0;
};

struct DiaryWeek {
    std::array<DiaryDay, 7> days;        // Monday first
    std::vector<DiaryToy> toys;          // in the order they were won
    std::vector<DiaryGame> most_played;  // at most three, the longest played first
    bool played() const;
};

// The Monday of the week that holds `day`.
int monday_of(int day);

// The week that begins on the Monday `first_day`.
DiaryWeek diary_week(const std::vector<DiaryVisit>& visits, int first_day);

// The Monday of the earliest week with a visit, or `this_monday` when there is none before.
int earliest_monday(const std::vector<DiaryVisit>& visits, int this_monday);

// Minutes as a parent reads them: to the nearest minute, and a minute at least for any play.
int minutes_of(double seconds);

}  // namespace pk::hub
