// The settings store on SQLite, its in-memory sibling and the default data folder.
// Opening checks the database before the first write to it, so a damaged file is moved
// aside whole instead of being patched or emptied under a child's won toys.
//
// Sections: helpers; the memory and SQLite stores; opening and checking a database; the
// public functions. Moving a damaged database aside is settings_recovery.cpp's.
#include "engine/settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/settings_recovery.h"
#include "engine/settings_sqlite.h"

namespace pk {
namespace fs = std::filesystem;

namespace settings_db {

int read_rows(sqlite3_stmt* s, std::map<std::string, int>& out) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // Read as bytes with their length: a key may hold any byte, NUL included.
        auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 0));
        std::string key(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        out[std::move(key)] = sqlite3_column_int(s, 1);
    }
    return rc;
}

}  // namespace settings_db

namespace {
using namespace settings_db;

void say(const LogSink& log, const std::string& line) {
    if (log) {
        log("settings: " + line);
    }
}

void bind_key(sqlite3_stmt* s, const std::string& key) {
    // Keys go in as bound bytes, never into SQL text, so any key is stored verbatim.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// The values a closing store could not write, for the log.
void say_lost(const LogSink& log, const std::map<std::string, int>& unwritten) {
    if (!unwritten.empty()) {
        say(log, std::to_string(unwritten.size()) +
                     " setting(s) could not be written and are lost with this run: " +
                     rows_text(unwritten));
    }
}

// In memory by design (tests, no data folder), or standing in for a database that cannot
// be written: then every write is reported as unwritten, and logged as lost at the end.
class MemorySettings final : public SettingsStore {
public:
    explicit MemorySettings(std::map<std::string, int> values = {},
                            bool for_unwritable_disk = false, LogSink log = {})
        : values_(std::move(values)),
          for_unwritable_disk_(for_unwritable_disk),
          log_(std::move(log)) {}
    ~MemorySettings() override { say_lost(log_, written_); }
    MemorySettings(const MemorySettings&) = delete;
    MemorySettings& operator=(const MemorySettings&) = delete;
    int get_int(const std::string& key, int fallback) override {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second;
    }
    bool set_int(const std::string& key, int value) override {
        values_[key] = value;
        if (for_unwritable_disk_) written_[key] = value;
        return !for_unwritable_disk_;
    }
    bool has_key(const std::string& key) override { return values_.count(key) != 0; }
    void save() override {}
    std::map<std::string, int> all() override { return values_; }
    std::map<std::string, int> unwritten() override { return written_; }
    bool keeping() override { return !for_unwritable_disk_; }

private:
    std::map<std::string, int> values_;
    std::map<std::string, int> written_;
    bool for_unwritable_disk_;
    LogSink log_;
};

class SqliteSettings final : public SettingsStore {
public:
    SqliteSettings(Db db, Stmt get, Stmt set, Stmt all, LogSink log)
        : db_(std::move(db)),
          get_(std::move(get)),
          set_(std::move(set)),
          all_(std::move(all)),
          log_(std::move(log)) {}

    // The last chance for what could not be written during the run.
    ~SqliteSettings() override {
        retry();
        say_lost(log_, unwritten_);
    }
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    int get_int(const std::string& key, int fallback) override {
        if (auto it = unwritten_.find(key); it != unwritten_.end()) {
            return it->second;
        }
        return read(key).value_or(fallback);
    }
    bool has_key(const std::string& key) override {
        return unwritten_.count(key) != 0 || read(key).has_value();
    }

    bool set_int(const std::string& key, int value) override {
        retry();
        if (store(key, value)) {
            unwritten_.erase(key);
            return true;
        }
        fail("could not store \"" + key + "\"; kept in memory and tried again at the next write");
        unwritten_[key] = value;
        return false;
    }

    void save() override {
        retry();
        // Folds the log into the database file so that the file is complete on its own.
        int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                           nullptr);
        if (rc != SQLITE_OK) {
            fail("checkpoint failed");
        }
    }

    std::map<std::string, int> all() override {
        std::map<std::string, int> out;
        StmtUse use(all_.get());
        if (read_rows(use.get(), out) != SQLITE_DONE) {
            fail("could not list the settings");
        }
        for (const auto& [key, value] : unwritten_) {
            out[key] = value;
        }
        return out;
    }

    std::map<std::string, int> unwritten() override { return unwritten_; }

    sqlite3* database() override { return db_.get(); }

    void retry() override {
        for (auto it = unwritten_.begin(); it != unwritten_.end();) {
            it = store(it->first, it->second) ? unwritten_.erase(it) : std::next(it);
        }
    }

private:
    bool store(const std::string& key, int value) {
        StmtUse use(set_.get());
        bind_key(use.get(), key);
        sqlite3_bind_int(use.get(), 2, value);
        return sqlite3_step(use.get()) == SQLITE_DONE;
    }

    std::optional<int> read(const std::string& key) {
        StmtUse use(get_.get());
        bind_key(use.get(), key);
        int rc = sqlite3_step(use.get());
        if (rc == SQLITE_ROW) {
            return sqlite3_column_int(use.get(), 0);
        }
        if (rc != SQLITE_DONE) {
            fail("could not read \"" + key + "\"");
        }
        return std::nullopt;
    }

    void fail(const std::string& what) { say(log_, what + ": " + sqlite3_errmsg(db_.get())); }

    Db db_;
    Stmt get_, set_, all_;
    LogSink log_;
    std::map<std::string, int> unwritten_;  // failed writes, newest value per key
};

// What opening gave: a store, or why there is none.
struct Opened {
    std::unique_ptr<SettingsStore> store;
    bool damaged = false;  // the file itself is bad: move it aside and start afresh
    std::string reason;
};

bool is_damage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

Opened refused(bool damaged, std::string reason) {
    return {nullptr, damaged, std::move(reason)};
}

Opened refused(sqlite3* db, int rc) {
    return refused(is_damage(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// A file without SQLite's header is refused before SQLite opens it: SQLite would otherwise
// reset a log lying beside it, and that log belongs with the file when it is moved aside.
std::optional<std::string> header_fault(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    char head[16] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(head, sizeof head);
    if (in.gcount() == 0) {
        return std::nullopt;  // an empty file is an empty database
    }
    if (in.gcount() < 16 || std::memcmp(head, "SQLite format 3", 16) != 0) {
        return "not an SQLite database";
    }
    return std::nullopt;
}

// Opens and checks the database.
Opened try_open(const fs::path& file, const LogSink& log) {
    if (auto fault = header_fault(file)) {
        return refused(true, *fault);
    }
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        // A file that exists but cannot be opened (not a regular file, no access) is
        // treated as unreadable, like a damaged one.
        std::error_code ec;
        bool exists = fs::exists(file, ec);
        return refused(exists || is_damage(rc), refused(db.get(), rc).reason);
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return refused(false, "read-only");
    }
    // Another copy of the game holding the file is waited for briefly, not taken for damage.
    sqlite3_busy_timeout(db.get(), 2000);

    // The check comes before anything writes to the file. The store holds a few dozen rows,
    // so checking all of it at start-up costs nothing.
    sqlite3_stmt* check_raw = nullptr;
    rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &check_raw, nullptr);
    Stmt check(check_raw);
    if (rc != SQLITE_OK) {
        return refused(db.get(), rc);
    }
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        return refused(db.get(), rc);
    }
    auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string(verdict) != "ok") {
        std::string line = std::string("integrity check: ") + (verdict ? verdict : "?");
        for (char& c : line) {
            if (c == '\n') {
                c = ' ';  // the log takes one line per message
            }
        }
        return refused(true, line.substr(0, 200));
    }
    check.reset();

    // Durability: a won toy must survive a crash and a power loss. In WAL mode with
    // synchronous=FULL each commit appends to the log and syncs it once, so every single
    // write is on the disk when set_int returns, at one sync per write instead of the
    // rollback journal's several; save() then checkpoints the log into the file. Where WAL
    // is unavailable (no shared memory) SQLite keeps its rollback journal, still at FULL.
    rc = exec(db.get(), "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) {
        rc = exec(db.get(),
                  "CREATE TABLE IF NOT EXISTS settings("
                  "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
    }
    if (rc != SQLITE_OK) {
        return refused(db.get(), rc);
    }

    const char* sql[] = {
        "SELECT value FROM settings WHERE key = ?1",
        ("INSERT INTO settings(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
        "SELECT key, value FROM settings",
    };
    Stmt stmts[3];
    for (int i = 0; i < 3; ++i) {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(db.get(), sql[i], -1, &s, nullptr);
        stmts[i].reset(s);
        // A "settings" table of another shape is a file we cannot use: damaged. This is
        // found before the switch to WAL, the first write to an existing file.
        if (rc != SQLITE_OK) {
            return refused(true, sqlite3_errmsg(db.get()));
        }
    }
    exec(db.get(), "PRAGMA journal_mode=WAL");
    return {std::make_unique<SqliteSettings>(std::move(db), std::move(stmts[0]),
                                             std::move(stmts[1]), std::move(stmts[2]), log),
            false,
            {}};
}

}  // namespace

std::unique_ptr<SettingsStore> open_sqlite_settings(const fs::path& folder, const LogSink& log) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        say(log, "cannot create " + folder.string() + " (" + ec.message() +
                     "); settings are kept in memory for this run");
        return std::make_unique<MemorySettings>(std::map<std::string, int>{}, true, log);
    }
    const fs::path file = folder / kFileName;
    Opened opened = try_open(file, log);
    if (opened.store) {
        if (auto damage = keep_damaged_log(file, *opened.store)) {
            say(log, *damage);
            opened.store->set_lost_at_open();
        }
        return std::move(opened.store);
    }

    if (opened.damaged) {
        auto aside = move_aside(file);
        if (!aside) {
            say(log, file.string() + " is damaged (" + opened.reason +
                         ") and cannot be moved aside; settings are kept in memory for this run");
            auto store = std::make_unique<MemorySettings>(std::map<std::string, int>{}, true, log);
            store->set_lost_at_open();
            return store;
        }
        const auto left = read_what_is_left(*aside);
        say(log, file.string() + " is damaged (" + opened.reason + "); kept as " + aside->string() +
                     ", starting a fresh store; lost with it: " +
                     (left.empty() ? std::string("whatever it held, none of it readable")
                                   : rows_text(left)));
        opened = try_open(file, log);
        if (opened.store) {
            opened.store->set_lost_at_open();
            return std::move(opened.store);
        }
    }
    say(log, "cannot use " + file.string() + " (" + opened.reason +
                 "); settings are kept in memory for this run");
    auto store = std::make_unique<MemorySettings>(read_what_remains(file),
                                                  /*for_unwritable_disk=*/true, log);
    if (opened.damaged) store->set_lost_at_open();
    return store;
}

std::unique_ptr<SettingsStore> make_memory_settings() {
    return std::make_unique<MemorySettings>();
}

fs::path default_data_folder() {
    // XDG asks that a relative XDG_DATA_HOME be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') {
        return fs::path(xdg) / "pipkin-play";
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (home && *home) {
        return fs::path(home) / ".local" / "share" / "pipkin-play";
    }
    return fs::path("pipkin-play-data");
}

}  // namespace pk
