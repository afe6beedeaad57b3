// The SQLite handles and row reading that the settings store, the recovery of a database it
// cannot use and the play diary's table beside the settings share.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace pk::settings_db {

constexpr const char* kFileName = "settings.sqlite3";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinaliser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinaliser>;

// Resets a prepared statement when a call is done with it, whichever way it leaves.
class StmtUse {
public:
    explicit StmtUse(sqlite3_stmt* s) : s_(s) {}
    ~StmtUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_;
};

// Steps a "SELECT key, value" statement to its end; returns the last result code.
int read_rows(sqlite3_stmt* s, std::map<std::string, int>& out);

// `p` with `suffix` appended to its last part ("settings.sqlite3" + "-wal").
inline std::filesystem::path with_suffix(const std::filesystem::path& p,
                                         const std::string& suffix) {
    return std::filesystem::path(p.native() + suffix);
}

}  // namespace pk::settings_db
