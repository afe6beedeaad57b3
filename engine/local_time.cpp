// Calendar arithmetic on day numbers (the civil-from-days method: 400-year eras of 146097
// days, years counted from March so that the leap day ends the year), the diary's text form
// of a time, and the system's local clock.
#include "engine/local_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace pk {

int day_number(int year, int month, int day) {
    // January and February belong to the year before, as its months 10 and 11.
    const int y = year - (month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // falls in era -1, not 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int year_of_era = y - era * 400;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0, 31, 61, 92 and
    // so on.
    const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // For 1970-01-01 the era is 4 and the day of the era 135080; 4 * 146097 + 135080 is 719468, so
    // that date becomes day 0.
    return era * 146097 + day_of_era - 719468;
}

LocalTime date_of_day(int day) {
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int day_of_era = z - era * 146097;
    // The corrections take out leap days before dividing by 365. Day 1460 is the leap day ending
    // the fourth year: (1460 - 1) / 365 keeps it in year 3, where a plain division would give 4.
    const int year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const int day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Inverts the month formula of day_number: day 306 gives month 10, which is January.
    const int m = (5 * day_of_year + 2) / 153;
    LocalTime t;
    t.day = day_of_year - (153 * m + 2) / 5 + 1;
    t.month = m < 10 ? m + 3 : m - 9;
    t.year = year_of_era + era * 400 + (t.month <= 2 ? 1 : 0);
    return t;
}

int weekday_of_day(int day) {
    // 1970-01-01 was a Thursday.
    return ((day % 7) + 7 + 3) % 7;
}

LocalTime plus_seconds(const LocalTime& t, double seconds) {
    const long long whole = static_cast<long long>(std::floor(seconds));
    // Counted in long long, as seconds since 1970 outgrow 32 bits in 2038.
    long long s = ((static_cast<long long>(day_number(t)) * 24 + t.hour) * 60 + t.minute) * 60 +
                  t.second + whole;
    const long long per_day = 24LL * 60 * 60;
    long long day = s / per_day;
    s %= per_day;
    // Before 1970 the remainder can be negative, so a day is borrowed: one second before day 0 is
    // day -1 at 23:59:59.
    if (s < 0) {
        s += per_day;
        --day;
    }
    LocalTime out = date_of_day(static_cast<int>(day));
    out.hour = static_cast<int>(s / 3600);
    out.minute = static_cast<int>(s / 60 % 60);
    out.second = static_cast<int>(s % 60);
    return out;
}

std::string local_time_text(const LocalTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

std::optional<LocalTime> parse_local_time(const std::string& text) {
    LocalTime t;
    char separator = 0;
    int used = 0;
    const int got = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d%n", &t.year, &t.month, &t.day,
                                &separator, &t.hour, &t.minute, &used);
    // Five numbers and the separator make six; %n is not counted, and `used` is set only when
    // everything before it matched.
    if (got != 6 || (separator != ' ' && separator != 'T')) return std::nullopt;
    if (static_cast<std::size_t>(used) != text.size()) {
        int more = 0;
        // Whatever follows the minutes must be exactly the seconds, up to the end of the text.
        if (std::sscanf(text.c_str() + used, ":%2d%n", &t.second, &more) != 1 ||
            static_cast<std::size_t>(used) + static_cast<std::size_t>(more) != text.size()) {
            return std::nullopt;
        }
    }
    // A date that the calendar moves elsewhere (February 30th) is not a date.
    const LocalTime date = date_of_day(day_number(t));
    // February 30th comes back from the round trip as a day in March and fails the comparison. The
    // lower bounds matter too, since %2d accepts a minus sign.
    if (t.month < 1 || t.month > 12 || date.day != t.day || date.month != t.month || t.hour > 23 ||
        t.minute > 59 || t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
        return std::nullopt;
    return t;
}

LocalTime system_local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // The _r form fills our own struct rather than a shared static one.
    localtime_r(&now, &parts);
    LocalTime t;
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    // A leap second reads as the last ordinary one.
    t.second = parts.tm_sec > 59 ? 59 : parts.tm_sec;
    return t;
}

}  // namespace pk
