// The play diary: what was played on this device, visit by visit, for a parent to read. It
// is kept beside the settings in their database and nowhere else: no trace line or log line
// carries what it holds. Each change is written through at once, so a crash keeps every
// visit up to the time it had reached; where the disk refuses, the diary goes on in memory
// and is written whole at the next change that the disk takes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/local_time.h"

namespace pk {

struct DiaryVisit {
    std::int64_t id = 0;  // unique in the diary, from 1
    std::string game;     // what was visited, as the game names it
    LocalTime started;
    double seconds = 0;  // how long it lasted, or had lasted when it was last written
    int rounds = 0;
    bool toy_won = false;

    bool operator==(const DiaryVisit&) const = default;
};

// The visits of one game in one month, folded into one line once they are old.
struct DiaryMonth {
    std::string game;
    int year = 0, month = 0;
    int visits = 0;
    double seconds = 0;
    int rounds = 0;
    int toys = 0;

    bool operator==(const DiaryMonth&) const = default;
};

// Where the diary is written. Each call is one transaction: all of it or nothing.
class DiaryTable {
public:
    virtual ~DiaryTable() = default;
    virtual bool read(std::vector<DiaryVisit>& visits, std::vector<DiaryMonth>& months) = 0;
    virtual bool put(const DiaryVisit& visit) = 0;
    // Replaces everything with what is given (folding, deleting, catching up after a failure).
    virtual bool replace(const std::vector<DiaryVisit>& visits,
                         const std::vector<DiaryMonth>& months) = 0;
};

using DiaryLog = std::function<void(const std::string& line)>;

class PlayDiary {
public:
    // Visits begun this many days before today or earlier become month lines.
    static constexpr int kDaysKept = 90;

    // Reads what `table` holds; without a table (or when it cannot be read) the diary lives
    // in memory only. `log` hears what failed, never what the diary holds.
    PlayDiary(std::unique_ptr<DiaryTable> table, DiaryLog log);

    const std::vector<DiaryVisit>& visits() const { return visits_; }
    const std::vector<DiaryMonth>& months() const { return months_; }

    // A new visit, open until end_visit; one still open is ended where it was.
    void begin_visit(const std::string& game, const LocalTime& started);
    bool visit_open() const { return open_ != 0; }
    // The open visit has lasted `seconds` so far, or at its end.
    void reached(double seconds);
    void end_visit(double seconds);
    void add_round();
    void add_toy_won();

    // Folds the visits begun more than kDaysKept days before `today` into month lines.
    void fold_old_visits(const LocalTime& today);
    // Deletes every visit and month line (the open visit too, which then records nothing more).
    void clear();

    // True while a change could not be written and lives in memory only.
    bool unwritten() const { return unwritten_; }
    // Tries again to write what the disk refused (every change also does).
    void retry();

private:
    DiaryVisit* open_visit();
    void write(const DiaryVisit& visit);
    void write_all();

    std::unique_ptr<DiaryTable> table_;
    DiaryLog log_;
    std::vector<DiaryVisit> visits_;  // in the order they began
    std::vector<DiaryMonth> months_;
    std::int64_t open_ = 0;  // id of the open visit, 0 when none
    bool unwritten_ = false;
};

}  // namespace pk
