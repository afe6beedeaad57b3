// SQLite's write-ahead log read on our own, to tell what a damaged one costs. SQLite replays
// the log's frames up to the first one whose checksum fails and drops the rest without a
// word, committed transactions included; here the frames it drops are checked one by one
// against the checksums they carry, and the settings rows on the pages of the intact ones are
// read back, so that every value the damage cost can be named.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace pk::settings_db {

struct LogCheck {
    // Committed transactions that SQLite will not replay: the log is damaged.
    bool damaged = false;
    std::string what;  // where it is damaged, for the log
    // The rows ("key", value) of the settings table on the pages those transactions wrote,
    // the newest value of each key, read from the frames whose checksums hold.
    std::map<std::string, int> rows;
};

// Reads the log `wal` (the database's "-wal" file) before SQLite opens the database, which
// would write over what it drops at the next commit.
LogCheck check_log(const std::filesystem::path& wal);

}  // namespace pk::settings_db
