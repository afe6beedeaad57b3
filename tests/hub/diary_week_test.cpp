// A week of the diary as the page sums it: days from Monday, the games of a day and the
// three played most by time, toys with the day they were won, minutes as a parent reads them.
#include "hub/diary_week.h"

#include <gtest/gtest.h>

namespace pk::hub {
namespace {

DiaryVisit visit(const std::string& game, int day, int hour, double seconds, int rounds = 0,
                 bool toy = false) {
    const LocalTime d = date_of_day(day_number(2024, 5, day));
    return {0, game, {d.year, d.month, d.day, hour, 0, 0}, seconds, rounds, toy};
}

TEST(DiaryWeek, SumsEachDayAndOrdersItsGamesByTimePlayed) {
    const int monday = day_number(2024, 5, 13);
    const std::vector<DiaryVisit> visits = {
        visit("7", 12, 18, 900),            // Sunday before: another week
        visit("3", 13, 9, 120, 1),          // Monday
        visit("12", 13, 10, 300, 2, true),  //
        visit("3", 13, 17, 240, 1),         // game 3 now 360 s on Monday
        visit("1", 19, 20, 60),             // Sunday
        visit("9", 20, 8, 600),             // the Monday after: another week
    };
    const DiaryWeek week = diary_week(visits, monday);
    EXPECT_EQ(week.days[0].day, monday);
    EXPECT_EQ(week.days[6].day, monday + 6);
    EXPECT_DOUBLE_EQ(week.days[0].seconds, 660);
    EXPECT_EQ(week.days[0].rounds, 4);
    EXPECT_EQ(week.days[0].games, (std::vector<std::string>{"3", "12"}));
    EXPECT_EQ(week.days[6].games, (std::vector<std::string>{"1"}));
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(week.days[static_cast<std::size_t>(i)].games.empty());
    ASSERT_EQ(week.toys.size(), 1u);
    EXPECT_EQ(week.toys[0].game, "12");
    EXPECT_EQ(week.toys[0].day, monday);
    EXPECT_TRUE(week.played());
    EXPECT_FALSE(diary_week(visits, monday + 14).played());

    // Toys by their day, also when a visit was kept out of order.
    const DiaryWeek toys =
        diary_week({visit("4", 16, 9, 60, 4, true), visit("2", 14, 9, 60, 4, true),
                    visit("6", 16, 10, 60, 4, true)},
                   monday);
    ASSERT_EQ(toys.toys.size(), 3u);
    EXPECT_EQ(toys.toys[0].game, "2");
    EXPECT_EQ(toys.toys[1].game, "4");
    EXPECT_EQ(toys.toys[2].game, "6");
}

TEST(DiaryWeek, TheThreeGamesPlayedMostComeLongestFirstAndTiesByNumber) {
    const int monday = day_number(2024, 5, 13);
    const DiaryWeek week =
        diary_week({visit("10", 14, 9, 100), visit("2", 14, 10, 300), visit("9", 15, 9, 100),
                    visit("19", 16, 9, 50), visit("2", 17, 9, 1)},
                   monday);
    ASSERT_EQ(week.most_played.size(), 3u);
    EXPECT_EQ(week.most_played[0].game, "2");
    EXPECT_DOUBLE_EQ(week.most_played[0].seconds, 301);
    EXPECT_EQ(week.most_played[1].game, "9");  // 9 before 10 at the same time
    EXPECT_EQ(week.most_played[2].game, "10");
}

TEST(DiaryWeek, WeeksBeginOnMondayAndPageBackToTheEarliestVisit) {
    const int wednesday = day_number(2024, 5, 15);
    EXPECT_EQ(monday_of(wednesday), day_number(2024, 5, 13));
    EXPECT_EQ(monday_of(day_number(2024, 5, 13)), day_number(2024, 5, 13));
    EXPECT_EQ(monday_of(day_number(2024, 5, 19)), day_number(2024, 5, 13));
    EXPECT_EQ(monday_of(day_number(2024, 1, 1)), day_number(2024, 1, 1));
    EXPECT_EQ(monday_of(day_number(2023, 12, 31)), day_number(2023, 12, 25));
    const int this_monday = monday_of(wednesday);
    EXPECT_EQ(earliest_monday({}, this_monday), this_monday);
    EXPECT_EQ(earliest_monday({visit("1", 2, 9, 5), visit("1", 14, 9, 5)}, this_monday),
              day_number(2024, 4, 29));
}

TEST(DiaryWeek, MinutesAreRoundedAndAnyPlayIsAMinuteAtLeast) {
    const std::pair<double, int> rows[] = {{0, 0},  {-3, 0},  {1, 1},     {29, 1},   {89, 1},
                                           {90, 2}, {149, 2}, {3600, 60}, {5430, 91}};
    for (const auto& [seconds, minutes] : rows) EXPECT_EQ(minutes_of(seconds), minutes) << seconds;
}

}  // namespace
}  // namespace pk::hub
