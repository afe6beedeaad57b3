// The play diary's two tables in the settings database: "diary_visits", one row a visit,
// and "diary_months", one row a game and month of folded visits. Every call commits before
// it returns (the database is in WAL mode with full syncs, as for the won toys), and tells
// the store, whose files may be copied elsewhere after a write.
#include "engine/play_diary_table.h"

#include <cstdio>
#include <string>

#include "engine/settings_sqlite.h"

namespace pk {

namespace {

using settings_db::Stmt;
using settings_db::StmtUse;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS diary_visits(id INTEGER PRIMARY KEY, game TEXT NOT NULL, "
    "started TEXT NOT NULL, seconds REAL NOT NULL, rounds INTEGER NOT NULL, "
    "toy_won INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS diary_months(game TEXT NOT NULL, month TEXT NOT NULL, "
    "visits INTEGER NOT NULL, seconds REAL NOT NULL, rounds INTEGER NOT NULL, "
    "toys INTEGER NOT NULL, PRIMARY KEY(game, month))";

constexpr const char* kPutVisit =
    "INSERT INTO diary_visits(id, game, started, seconds, rounds, toy_won) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(id) DO UPDATE SET game = excluded.game, "
    "started = excluded.started, seconds = excluded.seconds, rounds = excluded.rounds, "
    "toy_won = excluded.toy_won";
constexpr const char* kPutMonth =
    "INSERT INTO diary_months(game, month, visits, seconds, rounds, toys) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6)";
constexpr const char* kReadVisits =
    "SELECT id, game, started, seconds, rounds, toy_won FROM diary_visits ORDER BY id";
constexpr const char* kReadMonths =
    "SELECT game, month, visits, seconds, rounds, toys FROM diary_months ORDER BY month, game";

std::string month_text(int year, int month) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", year, month);
    return text;
}

std::string column_text(sqlite3_stmt* s, int column) {
    auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, column));
    return std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

void bind_text(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

class SqliteDiaryTable final : public DiaryTable {
public:
    SqliteDiaryTable(SettingsStore& store, DiaryLog log)
        : store_(store), db_(store.database()), log_(std::move(log)) {}

    bool read(std::vector<DiaryVisit>& visits, std::vector<DiaryMonth>& months) override {
        // Tables that cannot be made yet (a full disk) hold nothing to read.
        if (!ready()) return !tables_exist();
        StmtUse v(read_visits_.get());
        int rc;
        while ((rc = sqlite3_step(v.get())) == SQLITE_ROW) {
            DiaryVisit visit;
            visit.id = sqlite3_column_int64(v.get(), 0);
            visit.game = column_text(v.get(), 1);
            const auto started = parse_local_time(column_text(v.get(), 2));
            // A row whose time cannot be read cannot be put in a day: it is left out.
            if (!started) continue;
            visit.started = *started;
            visit.seconds = sqlite3_column_double(v.get(), 3);
            visit.rounds = sqlite3_column_int(v.get(), 4);
            visit.toy_won = sqlite3_column_int(v.get(), 5) != 0;
            visits.push_back(std::move(visit));
        }
        if (rc != SQLITE_DONE) return false;
        StmtUse m(read_months_.get());
        while ((rc = sqlite3_step(m.get())) == SQLITE_ROW) {
            DiaryMonth month;
            month.game = column_text(m.get(), 0);
            if (std::sscanf(column_text(m.get(), 1).c_str(), "%d-%d", &month.year, &month.month) !=
                2)
                continue;
            month.visits = sqlite3_column_int(m.get(), 2);
            month.seconds = sqlite3_column_double(m.get(), 3);
            month.rounds = sqlite3_column_int(m.get(), 4);
            month.toys = sqlite3_column_int(m.get(), 5);
            months.push_back(std::move(month));
        }
        return rc == SQLITE_DONE;
    }

    bool put(const DiaryVisit& visit) override {
        if (!ready()) return false;
        const bool stored = put_visit(visit);
        if (stored) store_.tables_written();
        return stored;
    }

    bool replace(const std::vector<DiaryVisit>& visits,
                 const std::vector<DiaryMonth>& months) override {
        if (!ready()) return false;
        if (exec("BEGIN IMMEDIATE") != SQLITE_OK) return false;
        bool ok = exec("DELETE FROM diary_visits") == SQLITE_OK &&
                  exec("DELETE FROM diary_months") == SQLITE_OK;
        for (const DiaryVisit& v : visits) ok = ok && put_visit(v);
        for (const DiaryMonth& m : months) ok = ok && put_month(m);
        ok = ok && exec("COMMIT") == SQLITE_OK;
        if (!ok) {
            exec("ROLLBACK");
            return false;
        }
        store_.tables_written();
        return true;
    }

private:
    // Makes the tables and statements on first use, and again after a failure (a disk that
    // was full when the game started may take them later). A table of another shape is
    // never touched: the diary then stays in memory.
    bool ready() {
        // The statements are made all or none, so one of them stands for all.
        if (put_visit_) return true;
        if (exec(kSchema) != SQLITE_OK) return false;
        Stmt* stmts[] = {&put_visit_, &put_month_, &read_visits_, &read_months_};
        const char* sql[] = {kPutVisit, kPutMonth, kReadVisits, kReadMonths};
        for (int i = 0; i < 4; ++i) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db_, sql[i], -1, &s, nullptr) != SQLITE_OK) {
                if (log_ && !refused_logged_) {
                    log_(std::string("play diary: its table cannot be used (") +
                         sqlite3_errmsg(db_) + "); this run keeps it in memory");
                }
                refused_logged_ = true;
                for (Stmt* p : stmts) p->reset();
                return false;
            }
            stmts[i]->reset(s);
        }
        return true;
    }

    bool put_visit(const DiaryVisit& visit) {
        StmtUse use(put_visit_.get());
        sqlite3_bind_int64(use.get(), 1, visit.id);
        bind_text(use.get(), 2, visit.game);
        bind_text(use.get(), 3, local_time_text(visit.started));
        sqlite3_bind_double(use.get(), 4, visit.seconds);
        sqlite3_bind_int(use.get(), 5, visit.rounds);
        sqlite3_bind_int(use.get(), 6, visit.toy_won ? 1 : 0);
        return sqlite3_step(use.get()) == SQLITE_DONE;
    }

    bool put_month(const DiaryMonth& month) {
        StmtUse use(put_month_.get());
        bind_text(use.get(), 1, month.game);
        bind_text(use.get(), 2, month_text(month.year, month.month));
        sqlite3_bind_int(use.get(), 3, month.visits);
        sqlite3_bind_double(use.get(), 4, month.seconds);
        sqlite3_bind_int(use.get(), 5, month.rounds);
        sqlite3_bind_int(use.get(), 6, month.toys);
        return sqlite3_step(use.get()) == SQLITE_DONE;
    }

    bool tables_exist() {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_,
                               "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name "
                               "IN ('diary_visits', 'diary_months')",
                               -1, &raw, nullptr) != SQLITE_OK)
            return true;
        Stmt s(raw);
        return sqlite3_step(s.get()) != SQLITE_ROW || sqlite3_column_int(s.get(), 0) > 0;
    }

    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

    SettingsStore& store_;
    sqlite3* db_;  // the store's, open as long as the store
    DiaryLog log_;
    Stmt put_visit_, put_month_, read_visits_, read_months_;
    bool refused_logged_ = false;
};

}  // namespace

std::unique_ptr<DiaryTable> open_diary_table(SettingsStore& store, const DiaryLog& log) {
    if (!store.database()) return nullptr;
    return std::make_unique<SqliteDiaryTable>(store, log);
}

}  // namespace pk
