// Recovery from a settings database the store cannot use: moving a damaged one aside, and
// reading what remains of one that cannot be written.
#include "engine/settings_recovery.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/settings_sqlite.h"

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

std::optional<fs::path> move_aside(const fs::path& file) {
    std::error_code ec;
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = with_suffix(file, ".damaged-" + std::to_string(n));
        bool taken = fs::exists(fs::symlink_status(aside, ec));
        for (const char* c : kCompanionSuffixes) {
            taken = taken || fs::exists(fs::symlink_status(with_suffix(aside, c), ec));
        }
        if (!taken) {
            break;
        }
    }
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
