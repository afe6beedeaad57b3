// Recovery from a settings database the store cannot use: moving a damaged one aside, and
// reading what remains of one that cannot be written.
#include "engine/settings_recovery.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/settings_log.h"
#include "engine/settings_sqlite.h"
#include "engine/settings_store.h"

namespace pk::settings_db {
namespace fs = std::filesystem;

namespace {

// The files SQLite keeps beside the database; they belong to it and travel with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-journal", "-shm"};

// Every row of the database at `uri`, or nothing when it cannot be read to the end.
std::optional<std::map<std::string, int>> read_all(const std::string& uri, int flags) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    Db db(raw);
    sqlite3_stmt* s = nullptr;
    if (rc != SQLITE_OK || sqlite3_prepare_v2(db.get(), "SELECT key, value FROM settings", -1, &s,
                                              nullptr) != SQLITE_OK) {
        return std::nullopt;
    }
    Stmt stmt(s);
    std::map<std::string, int> out;
    if (read_rows(stmt.get(), out) != SQLITE_DONE) {
        return std::nullopt;
    }
    return out;
}

// A path as a "file:" URI, so that no character of it is taken for a URI parameter.
std::string file_uri(const fs::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.native()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// The log of a database that cannot be written: a copy of the pair in a temporary folder
// is opened instead, where SQLite may make the files it needs to read the log.
std::optional<std::map<std::string, int>> read_copy_with_log(const fs::path& file) {
    std::error_code ec;
    const fs::path wal = with_suffix(file, "-wal");
    if (fs::file_size(wal, ec) == 0 || ec) {
        return std::nullopt;
    }
    std::string pattern = (fs::temp_directory_path(ec) / "pipkin-play-read-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        return std::nullopt;
    }
    const fs::path folder = pattern;
    const fs::path copy = folder / kFileName;
    std::optional<std::map<std::string, int>> out;
    if (fs::copy_file(file, copy, ec) && fs::copy_file(wal, with_suffix(copy, "-wal"), ec)) {
        out = read_all(file_uri(copy), SQLITE_OPEN_READWRITE);
    }
    fs::remove_all(folder, ec);
    return out;
}

// "<file>.damaged-<n>" with the first n that names nothing yet, its companions included.
fs::path free_aside_name(const fs::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path aside = with_suffix(file, ".damaged-" + std::to_string(n));
        bool taken = fs::exists(fs::symlink_status(aside, ec));
        for (const char* c : kCompanionSuffixes) {
            taken = taken || fs::exists(fs::symlink_status(with_suffix(aside, c), ec));
        }
        if (!taken) {
            return aside;
        }
    }
}

}  // namespace

// A read-only open needs the log's index file beside the database; where that cannot be
// made, a copy elsewhere reads the log too, and an immutable open (which never makes a file)
// reads the database itself.
std::map<std::string, int> read_what_remains(const fs::path& file) {
    const std::string uri = file_uri(file);
    if (auto rows = read_all(uri, SQLITE_OPEN_READONLY)) {
        return *rows;
    }
    if (auto rows = read_copy_with_log(file)) {
        return *rows;
    }
    return read_all(uri + "?immutable=1", SQLITE_OPEN_READONLY)
        .value_or(std::map<std::string, int>{});
}

std::map<std::string, int> read_what_is_left(const fs::path& damaged) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2((file_uri(damaged) + "?immutable=1").c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Db db(raw);
    sqlite3_stmt* s = nullptr;
    std::map<std::string, int> out;
    if (rc == SQLITE_OK && sqlite3_prepare_v2(db.get(), "SELECT key, value FROM settings", -1, &s,
                                              nullptr) == SQLITE_OK) {
        Stmt stmt(s);
        read_rows(stmt.get(), out);  // up to where the damage stops it
    }
    return out;
}

std::string rows_text(const std::map<std::string, int>& rows) {
    std::string out;
    for (const auto& [key, value] : rows)
        out += (out.empty() ? "\"" : ", \"") + key + "\" = " + std::to_string(value);
    return out;
}

std::optional<std::string> keep_damaged_log(const fs::path& file, SettingsStore& store) {
    const LogCheck check = check_log(with_suffix(file, "-wal"));
    if (!check.damaged) return std::nullopt;
    std::map<std::string, int> lost;
    for (const auto& [key, value] : check.rows)
        if (!store.has_key(key) || store.get_int(key, 0) != value) lost[key] = value;
    std::string line = "the log of " + file.string() + " is damaged (" + check.what + ")";
    std::error_code ec;
    const fs::path aside = free_aside_name(file);
    bool kept = fs::copy_file(file, aside, ec);
    kept = kept && fs::copy_file(with_suffix(file, "-wal"), with_suffix(aside, "-wal"), ec);
    line += kept ? "; kept with its database as " + aside.string() : "; it cannot be kept aside";
    return line + "; what it held after the damage is lost" +
           (lost.empty() ? std::string(", and none of it can be read") : ": " + rows_text(lost));
}

std::optional<fs::path> move_aside(const fs::path& file) {
    std::error_code ec;
    const fs::path aside = free_aside_name(file);
    fs::rename(file, aside, ec);
    if (ec) {
        return std::nullopt;
    }
    for (const char* c : kCompanionSuffixes) {
        fs::path companion = with_suffix(file, c);
        if (fs::exists(fs::symlink_status(companion, ec))) {
            fs::rename(companion, with_suffix(aside, c), ec);
        }
    }
    return aside;
}

}  // namespace pk::settings_db
