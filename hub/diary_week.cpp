// Summing a week of visits by day and by game.
#include "hub/diary_week.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pk::hub {

namespace {

// The games by time played, the longest first; equal times by their number, so the order
// never changes from one look to the next.
std::vector<DiaryGame> by_time(const std::map<std::string, double>& seconds) {
    std::vector<DiaryGame> out;
    out.reserve(seconds.size());
    for (const auto& [game, s] : seconds) out.push_back({game, s});
    std::sort(out.begin(), out.end(), [](const DiaryGame& a, const DiaryGame& b) {
        if (a.seconds != b.seconds) return a.seconds > b.seconds;
        if (a.game.size() != b.game.size()) return a.game.size() < b.game.size();
        return a.game < b.game;
    });
    return out;
}

}  // namespace

bool DiaryWeek::played() const {
    return std::any_of(days.begin(), days.end(),
                       [](const DiaryDay& d) { return !d.games.empty(); });
}

int monday_of(int day) {
    return day - weekday_of_day(day);
}

DiaryWeek diary_week(const std::vector<DiaryVisit>& visits, int first_day) {
    DiaryWeek week;
    std::array<std::map<std::string, double>, 7> per_day;
    std::map<std::string, double> per_game;
    for (int i = 0; i < 7; ++i) week.days[static_cast<std::size_t>(i)].day = first_day + i;
    for (const DiaryVisit& v : visits) {
        const int offset = day_number(v.started) - first_day;
        if (offset < 0 || offset > 6) continue;
        DiaryDay& day = week.days[static_cast<std::size_t>(offset)];
        day.seconds += v.seconds;
        day.rounds += v.rounds;
        per_day[static_cast<std::size_t>(offset)][v.game] += v.seconds;
        per_game[v.game] += v.seconds;
        if (v.toy_won) week.toys.push_back({v.game, day.day});
    }
    for (std::size_t i = 0; i < 7; ++i)
        for (const DiaryGame& g : by_time(per_day[i])) week.days[i].games.push_back(g.game);
    // By their day, whatever order the visits were kept in (a clock set back, say).
    std::stable_sort(week.toys.begin(), week.toys.end(),
                     [](const DiaryToy& a, const DiaryToy& b) { return a.day < b.day; });
    week.most_played = by_time(per_game);
    if (week.most_played.size() > 3) week.most_played.resize(3);
    return week;
}

int earliest_monday(const std::vector<DiaryVisit>& visits, int this_monday) {
    int earliest = this_monday;
    for (const DiaryVisit& v : visits)
        earliest = std::min(earliest, monday_of(day_number(v.started)));
    return earliest;
}

int minutes_of(double seconds) {
    if (seconds <= 0) return 0;
    return std::max(1, static_cast<int>(std::lround(seconds / 60)));
}

}  // namespace pk::hub
