// The diary in memory, written through to its table at every change. Memory is what the
// diary is; the table follows it, visit by visit, or whole after a write it refused.
#include "engine/play_diary.h"

#include <algorithm>
#include <utility>

namespace pk {

// Every change lands in the vectors first and then goes to the table: a change to one visit
// through write, which puts that row, folding and clearing through write_all, which replaces
// everything. The open visit is known only by its id in open_, so progress, rounds and toys
// reported with none open are dropped. After a refused write, unwritten_ turns the next single-row
// write into a full replacement, which catches up on whatever was missed.
PlayDiary::PlayDiary(std::unique_ptr<DiaryTable> table, DiaryLog log)
    : table_(std::move(table)), log_(std::move(log)) {
    if (table_ && !table_->read(visits_, months_)) {
        visits_.clear();
        months_.clear();
        if (log_) log_("play diary: what was kept cannot be read; this run keeps it in memory");
        table_.reset();
    }
}

// The pointer holds only until visits_ next grows or shrinks, so callers use it at once.
DiaryVisit* PlayDiary::open_visit() {
    if (!open_) return nullptr;
    auto it = std::find_if(visits_.begin(), visits_.end(),
                           [this](const DiaryVisit& v) { return v.id == open_; });
    return it == visits_.end() ? nullptr : &*it;
}

void PlayDiary::begin_visit(const std::string& game, const LocalTime& started) {
    // Cleared before folding, so a visit left open can be folded too if it is old enough.
    open_ = 0;
    fold_old_visits(started);
    DiaryVisit visit;
    visit.id = 1;
    // One past the largest id still kept: 3 and 7 give 8, and an empty list gives 1.
    for (const DiaryVisit& v : visits_) visit.id = std::max(visit.id, v.id + 1);
    visit.game = game;
    visit.started = started;
    visits_.push_back(visit);
    open_ = visit.id;
    write(visit);
}

void PlayDiary::reached(double seconds) {
    if (DiaryVisit* v = open_visit()) {
        v->seconds = seconds;
        write(*v);
    }
}

void PlayDiary::end_visit(double seconds) {
    reached(seconds);
    open_ = 0;
}

void PlayDiary::add_round() {
    if (DiaryVisit* v = open_visit()) {
        ++v->rounds;
        write(*v);
    }
}

void PlayDiary::add_toy_won() {
    if (DiaryVisit* v = open_visit(); v && !v->toy_won) {
        v->toy_won = true;
        write(*v);
    }
}

void PlayDiary::fold_old_visits(const LocalTime& today) {
    // With today as day 1000 this is 910: a visit begun on day 910 is folded, one from day 911
    // stays.
    const int last_folded = day_number(today) - kDaysKept;
    bool folded = false;
    for (auto it = visits_.begin(); it != visits_.end();) {
        if (it->id == open_ || day_number(it->started) > last_folded) {
            ++it;
            continue;
        }
        auto month = std::find_if(months_.begin(), months_.end(), [&](const DiaryMonth& m) {
            return m.game == it->game && m.year == it->started.year && m.month == it->started.month;
        });
        if (month == months_.end()) {
            months_.push_back({it->game, it->started.year, it->started.month, 0, 0, 0, 0});
            month = months_.end() - 1;
        }
        month->visits += 1;
        month->seconds += it->seconds;
        month->rounds += it->rounds;
        month->toys += it->toy_won ? 1 : 0;
        it = visits_.erase(it);
        folded = true;
    }
    // Rows have to go as well as month lines change, which a put of one visit cannot do.
    if (folded) write_all();
}

void PlayDiary::clear() {
    const bool had_any = !visits_.empty() || !months_.empty();
    visits_.clear();
    months_.clear();
    open_ = 0;
    // Memory may already be empty while the table still holds rows from a refused write.
    if (had_any || unwritten_) write_all();
}

void PlayDiary::retry() {
    if (unwritten_) write_all();
}

void PlayDiary::write(const DiaryVisit& visit) {
    if (unwritten_) {
        write_all();
        return;
    }
    if (table_ && !table_->put(visit)) {
        unwritten_ = true;
        if (log_) log_("play diary: the disk refused a change; kept in memory until it takes it");
    }
}

void PlayDiary::write_all() {
    if (!table_) return;
    const bool was_unwritten = unwritten_;
    unwritten_ = !table_->replace(visits_, months_);
    if (unwritten_ && !was_unwritten && log_)
        log_("play diary: the disk refused a change; kept in memory until it takes it");
    if (was_unwritten && !unwritten_ && log_) log_("play diary: written to the disk again");
}

}  // namespace pk
