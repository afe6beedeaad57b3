// The play diary beside the settings: visits written through to the settings database and
// read back by the next run, old visits folded into month lines, deleting that leaves the
// settings alone, a disk that refuses writes (the diary goes on in memory and is written
// whole once the disk takes it), a diary table of another shape, and the calendar below it.
#include "engine/play_diary.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/play_diary_table.h"
#include "engine/settings_store.h"
#include "tests/temp_folder.h"

namespace pk {
namespace {

namespace fs = std::filesystem;

// Drives the diary through a real settings database in a temporary folder. open() builds a store
// with a diary on top of it, the test changes the diary, and a second open() on the same folder
// shows what reached the disk. Inner braces end one run before the next one opens the file. All
// runs of a test log into one list, so an empty list means that none of them complained. The
// calendar tests at the end call the date functions directly and need no folder. Times built by
// at() fall on 10:00:00 unless an hour and minute are given.
LocalTime at(int y, int mo, int d, int h = 10, int mi = 0) {
    return {y, mo, d, h, mi, 0};
}

class PlayDiaryTest : public ::testing::Test {
protected:
    // A store and its diary on the folder, as one run of the game opens them.
    struct Run {
        // Declared before the diary, so it is destroyed after it: the diary's table was opened
        // from this store.
        std::unique_ptr<SettingsStore> store;
        std::unique_ptr<PlayDiary> diary;
    };
    // Both parts log through a lambda that holds the fixture's this, so a Run must not outlive the
    // test. The table comes from the store just opened, which ties the two to one database.
    Run open() {
        Run run;
        auto log = [this](const std::string& line) { log_.push_back(line); };
        run.store = open_sqlite_settings(folder_, log);
        run.diary = std::make_unique<PlayDiary>(open_diary_table(*run.store, log), log);
        return run;
    }
    // Runs SQL on the database file beside the game.
    void sql(const std::string& text) {
        // This is a second connection to the file, apart from the store's own; the test that uses
        // it has closed its Run by then.
        sqlite3* db = nullptr;
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(sqlite3_open((folder_ / "settings.sqlite3").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    testing::TempFolder temp_{"pk-diary"};
    // Taken from temp_, so it has to stay declared after it: members are initialised in the order
    // of declaration.
    const fs::path folder_ = temp_.path;
    std::vector<std::string> log_;
};

TEST_F(PlayDiaryTest, EveryChangeOfAVisitIsReadBackByTheNextRun) {
    std::vector<DiaryVisit> written;
    {
        Run run = open();
        run.diary->begin_visit("7", at(2024, 5, 13, 9, 5));
        run.diary->add_round();
        run.diary->add_round();
        run.diary->add_toy_won();
        run.diary->end_visit(312.5);
        run.diary->begin_visit("12", at(2024, 5, 13, 9, 11));
        run.diary->reached(40);  // still open when the run ends
        // Copied out because the diary is gone by the time the next run is compared with it.
        written = run.diary->visits();
    }
    Run next = open();
    ASSERT_EQ(next.diary->visits().size(), 2u);
    EXPECT_EQ(next.diary->visits(), written);
    const DiaryVisit& first = next.diary->visits()[0];
    EXPECT_EQ(first.game, "7");
    EXPECT_EQ(first.started, at(2024, 5, 13, 9, 5));
    EXPECT_DOUBLE_EQ(first.seconds, 312.5);
    EXPECT_EQ(first.rounds, 2);
    EXPECT_TRUE(first.toy_won);
    EXPECT_DOUBLE_EQ(next.diary->visits()[1].seconds, 40);
    // The second visit was never ended, yet it comes back closed, with the 40 seconds it had
    // reached.
    EXPECT_FALSE(next.diary->visit_open());
    EXPECT_TRUE(log_.empty());
}

TEST_F(PlayDiaryTest, ChangesWithNoOpenVisitRecordNothing) {
    Run run = open();
    run.diary->add_round();
    run.diary->add_toy_won();
    run.diary->reached(30);
    EXPECT_TRUE(run.diary->visits().empty());
    run.diary->begin_visit("3", at(2024, 5, 13));
    run.diary->end_visit(20);
    // The ended visit is still the last in the list, but a round after its end must not be added
    // to it.
    run.diary->add_round();
    EXPECT_EQ(run.diary->visits().at(0).rounds, 0);
}

TEST_F(PlayDiaryTest, VisitsNinetyDaysOldFoldIntoOneLinePerGameAndMonth) {
    Run run = open();
    struct Row {
        const char* game;
        LocalTime started;
        double seconds;
        int rounds;
        bool toy;
    };
    // Today is 2024-05-31: 90 days before is 2024-03-02.
    const Row rows[] = {
        {"7", at(2024, 2, 10), 60, 1, false}, {"7", at(2024, 2, 20), 120, 3, true},
        {"2", at(2024, 2, 20), 30, 0, false}, {"7", at(2024, 3, 1), 10, 1, false},
        {"7", at(2024, 3, 2), 15, 2, false},  {"7", at(2024, 3, 3), 20, 0, false},
    };
    for (const Row& r : rows) {
        run.diary->begin_visit(r.game, r.started);
        for (int i = 0; i < r.rounds; ++i) run.diary->add_round();
        if (r.toy) run.diary->add_toy_won();
        run.diary->end_visit(r.seconds);
    }
    // The limit day itself folds: 2 March is exactly 90 days old and goes, 3 March is 89 days old
    // and stays a visit.
    run.diary->fold_old_visits(at(2024, 5, 31));

    // Fields after the month are visits, seconds, rounds and toys. Game 7 in February gives 2
    // visits, 60 + 120 = 180 seconds, 1 + 3 = 4 rounds and 1 toy; in March 10 + 15 = 25 seconds
    // and 1 + 2 = 3 rounds. The lines stand in the order in which their first visit was folded.
    const std::vector<DiaryMonth> months = {
        {"7", 2024, 2, 2, 180, 4, 1}, {"2", 2024, 2, 1, 30, 0, 0}, {"7", 2024, 3, 2, 25, 3, 0}};
    EXPECT_EQ(run.diary->months(), months);
    ASSERT_EQ(run.diary->visits().size(), 1u);
    EXPECT_EQ(run.diary->visits()[0].started, at(2024, 3, 3));

    Run next = open();
    EXPECT_EQ(next.diary->visits(), run.diary->visits());
    // The test does not depend on the order in which month lines are read back, so both sides are
    // sorted by year, month and game.
    auto sorted = [](std::vector<DiaryMonth> m) {
        std::sort(m.begin(), m.end(), [](const DiaryMonth& a, const DiaryMonth& b) {
            return std::tie(a.year, a.month, a.game) < std::tie(b.year, b.month, b.game);
        });
        return m;
    };
    EXPECT_EQ(sorted(next.diary->months()), sorted(months));

    // Later visits of a month already folded join its line.
    next.diary->begin_visit("7", at(2024, 3, 3));
    next.diary->end_visit(5);
    // Ninety days before 2 June is 4 March, so both visits of 3 March fold now: the one of 20
    // seconds read from disk and the new one of 5. The March line grows from 2 visits and 25
    // seconds to 4 visits and 50 seconds.
    next.diary->fold_old_visits(at(2024, 6, 2));
    EXPECT_TRUE(next.diary->visits().empty());
    EXPECT_EQ(sorted(next.diary->months()).back(), (DiaryMonth{"7", 2024, 3, 4, 50, 3, 0}));
}

TEST_F(PlayDiaryTest, TheOpenVisitIsNeverFolded) {
    Run run = open();
    run.diary->begin_visit("5", at(2024, 1, 1));
    // The visit is 335 days old here; only its being open keeps it out of the months, and it must
    // still take the round added below.
    run.diary->fold_old_visits(at(2024, 12, 1));
    EXPECT_TRUE(run.diary->months().empty());
    run.diary->add_round();
    EXPECT_EQ(run.diary->visits().at(0).rounds, 1);
}

TEST_F(PlayDiaryTest, ClearingDeletesEveryVisitAndMonthAndNoSetting) {
    {
        Run run = open();
        run.store->set_int("RewardToyList_7", 1);
        run.diary->begin_visit("7", at(2024, 1, 5));
        run.diary->end_visit(10);
        run.diary->fold_old_visits(at(2024, 6, 1));
        // At the clear the diary holds a month line, folded from January, and a visit that is
        // still open, so both kinds have to go.
        run.diary->begin_visit("7", at(2024, 6, 1));
        run.diary->clear();
        run.diary->add_round();  // the visit open at the clear records nothing more
        EXPECT_TRUE(run.diary->visits().empty());
    }
    Run next = open();
    EXPECT_TRUE(next.diary->visits().empty());
    EXPECT_TRUE(next.diary->months().empty());
    EXPECT_EQ(next.store->get_int("RewardToyList_7", 0), 1);
}

TEST_F(PlayDiaryTest, ADiskThatRefusesKeepsTheDiaryInMemoryAndWritesItWholeWhenItTakesIt) {
    {
        Run run = open();
        run.diary->begin_visit("1", at(2024, 5, 13, 9));
        run.diary->end_visit(60);
        // The database may not grow: the next pages it needs are refused, as on a full disk.
        sqlite3* db = run.store->database();
        // The limit belongs to a connection, so it is set on the store's own handle. SQLite does
        // not go below the pages already in use: the file keeps its size, and writes fail once
        // they need another page.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Enough visits to use up the room left in the existing pages. Start times repeat after 60
        // rounds of the loop, for example i = 0 and i = 60 both at 10:00, and such visits must
        // still count separately.
        for (int i = 0; i < 200; ++i) {
            run.diary->begin_visit("2", at(2024, 5, 13, 10, i % 60));
            run.diary->add_round();
            run.diary->end_visit(30 + i);
        }
        EXPECT_TRUE(run.diary->unwritten());
        EXPECT_EQ(run.diary->visits().size(), 201u);
        ASSERT_FALSE(log_.empty());
        EXPECT_EQ(log_.size(), 1u) << "one line when the disk refuses, not one a write";
        for (const std::string& line : log_)
            EXPECT_EQ(line.find("2024"), std::string::npos) << "the log tells what the diary holds";

        ASSERT_EQ(sqlite3_exec(db, "PRAGMA max_page_count = 1000000", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The first change after the limit is lifted brings the whole backlog to disk, so nothing
        // is left unwritten even before this visit ends.
        run.diary->begin_visit("3", at(2024, 5, 13, 11));
        EXPECT_FALSE(run.diary->unwritten());
        run.diary->end_visit(15);
    }
    Run next = open();
    ASSERT_EQ(next.diary->visits().size(), 202u);
    // Index 0 is the visit before the refusal, 1 to 200 are those of the loop and 201 is the one
    // after it.
    EXPECT_EQ(next.diary->visits()[200].rounds, 1);
    EXPECT_EQ(next.diary->visits()[201].game, "3");
    EXPECT_DOUBLE_EQ(next.diary->visits()[201].seconds, 15);
}

TEST_F(PlayDiaryTest, ADiaryTableOfAnotherShapeIsLeftAloneAndTheSettingsStillWork) {
    {
        Run run = open();
        run.store->set_int("RewardToyList_3", 1);
    }
    // The one-column table takes the name the diary uses, so the next open() finds a table it
    // cannot work with.
    sql("DROP TABLE diary_visits; CREATE TABLE diary_visits(what TEXT); "
        "INSERT INTO diary_visits VALUES('kept')");
    {
        Run run = open();
        run.diary->begin_visit("4", at(2024, 5, 13));
        run.diary->end_visit(20);
        EXPECT_EQ(run.diary->visits().size(), 1u);
        EXPECT_EQ(run.store->get_int("RewardToyList_3", 0), 1);
        run.store->set_int("RewardToyList_4", 1);
        EXPECT_FALSE(log_.empty());
    }
    Run next = open();
    EXPECT_EQ(next.store->get_int("RewardToyList_4", 0), 1);
    // The visit of the run before lived in memory only, while the setting saved in that same run
    // did reach the disk.
    EXPECT_TRUE(next.diary->visits().empty());
}

TEST_F(PlayDiaryTest, AStoreInMemoryKeepsTheDiaryInMemory) {
    auto store = make_memory_settings();
    EXPECT_EQ(open_diary_table(*store, {}), nullptr);
    PlayDiary diary(nullptr, {});
    diary.begin_visit("9", at(2024, 5, 13));
    diary.add_round();
    diary.end_visit(70);
    EXPECT_EQ(diary.visits().at(0).rounds, 1);
    // With no table there is nothing waiting for a disk, so the diary does not report itself as
    // unwritten.
    EXPECT_FALSE(diary.unwritten());
}

// --- The calendar --------------------------------------------------------------------------

TEST(LocalTime, DayNumbersCountEveryDayOfTheCalendar) {
    struct Row {
        int y, m, d, day, weekday;  // weekday 0 = Monday
    };
    // Day 0 is 1 January 1970, a Thursday, and earlier days are negative. The years 1900 and 2100
    // have no 29 February, while 2000 has one.
    const Row rows[] = {
        {1970, 1, 1, 0, 3},     {1969, 12, 31, -1, 2},   {2000, 2, 29, 11016, 1},
        {2000, 3, 1, 11017, 2}, {2024, 2, 29, 19782, 3}, {2024, 5, 13, 19856, 0},
        {2100, 3, 1, 47541, 0}, {1900, 3, 1, -25508, 3},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(day_number(r.y, r.m, r.d), r.day) << r.y << "-" << r.m << "-" << r.d;
        const LocalTime back = date_of_day(r.day);
        EXPECT_EQ(back, (LocalTime{r.y, r.m, r.d, 0, 0, 0})) << r.day;
        EXPECT_EQ(weekday_of_day(r.day), r.weekday) << r.day;
    }
    // Every seventh day from 1967 into 2134 must survive the way to a date and back.
    for (int day = -800; day < 60000; day += 7) EXPECT_EQ(day_number(date_of_day(day)), day);
}

TEST(LocalTime, SecondsCarryAcrossDaysMonthsAndYears) {
    EXPECT_EQ(plus_seconds(at(2024, 2, 28, 23, 59), 60), at(2024, 2, 29, 0, 0));
    EXPECT_EQ(plus_seconds(at(2023, 12, 31, 23, 30), 3600), at(2024, 1, 1, 0, 30));
    EXPECT_EQ(plus_seconds(at(2024, 3, 1, 0, 0), -1), (LocalTime{2024, 2, 29, 23, 59, 59}));
    // Forty days after 13 May is 22 June: 18 days to the end of May and 22 more. The 0.9 is
    // dropped, not rounded up to a second.
    EXPECT_EQ(plus_seconds(at(2024, 5, 13, 9, 0), 86400.0 * 40 + 0.9), at(2024, 6, 22, 9, 0));
}

TEST(LocalTime, TheDiaryFormReadsBackAndNothingElseIsTakenForATime) {
    const LocalTime t{2024, 5, 13, 9, 5, 7};
    EXPECT_EQ(local_time_text(t), "2024-05-13 09:05:07");
    EXPECT_EQ(parse_local_time(local_time_text(t)), t);
    // A T may stand in place of the space, and missing seconds read as 0.
    EXPECT_EQ(parse_local_time("2024-05-13T09:05"), (LocalTime{2024, 5, 13, 9, 5, 0}));
    // Refused are a missing time, a day or month the calendar lacks, hour 24, minute 60, another
    // separator and trailing text.
    for (const char* bad :
         {"", "2024-05-13", "2024-02-30 10:00", "2024-13-01 10:00", "2024-05-13 24:00",
          "2024-05-13 10:60", "2024-05-13x10:00", "2024-05-13 10:00:00 and more", "tomorrow"})
        EXPECT_FALSE(parse_local_time(bad).has_value()) << bad;
}

}  // namespace
}  // namespace pk
