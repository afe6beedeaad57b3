// The device's local date and time, and the calendar arithmetic the play diary needs: day
// numbers to count days and weeks across months and years without the time zone's help.
#pragma once

#include <optional>
#include <string>

namespace pk {

struct LocalTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;

    bool operator==(const LocalTime&) const = default;
};

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
int day_number(int year, int month, int day);
inline int day_number(const LocalTime& t) {
    return day_number(t.year, t.month, t.day);
}
LocalTime date_of_day(int day);
// 0 for Monday to 6 for Sunday.
int weekday_of_day(int day);

// `t` moved on by `seconds` (whole seconds; a fraction is dropped).
LocalTime plus_seconds(const LocalTime& t, double seconds);

// "2024-05-13 09:05:00", the form kept in the diary: it sorts as the time does.
std::string local_time_text(const LocalTime& t);
// Reads that form, or "2024-05-13T09:05" (seconds optional); nothing for anything else,
// an impossible date included.
std::optional<LocalTime> parse_local_time(const std::string& text);

// The device's clock in its own time zone.
LocalTime system_local_time();

}  // namespace pk
