// The persistent store of integer settings (won toys, the start counter). Every write is
// committed at once so that a crash or power loss never loses a won toy; save() is only a
// checkpoint.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

struct sqlite3;

namespace pk {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int get_int(const std::string& key, int fallback) = 0;
    // False when the value could not be stored (a full disk): it is then kept in memory for
    // this run, read back by get_int and all(), and tried again at the next write, at save()
    // and when the store closes.
    virtual bool set_int(const std::string& key, int value) = 0;
    virtual bool has_key(const std::string& key) = 0;
    virtual void save() = 0;
    virtual std::map<std::string, int> all() = 0;
    // The values kept in memory only, because storing them failed.
    virtual std::map<std::string, int> unwritten() { return {}; }
    // Tries the unwritten values again.
    virtual void retry() {}
    // The database the values live in, for the tables kept beside them (the play diary);
    // null for a store in memory.
    virtual sqlite3* database() { return nullptr; }
    // A table beside the values was written: a store whose files are copied elsewhere (the
    // browser's IndexedDB) copies them again.
    virtual void tables_written() {}
    // Whether what is written now outlives the run: false while a write waits in memory,
    // and for a store standing in for a database that cannot be written.
    virtual bool keeping() { return unwritten().empty(); }
    // True when opening found a damaged file that cost values (each was logged then).
    bool lost_at_open() const { return lost_at_open_; }
    void set_lost_at_open() { lost_at_open_ = true; }

private:
    bool lost_at_open_ = false;
};

using LogSink = std::function<void(const std::string& line)>;

// SQLite database "settings.sqlite3" in `folder` (created if missing). A damaged or
// unreadable database is reported through `log`, moved aside (renamed with a
// ".damaged-<n>" suffix) and a fresh one is started: never silently emptied in place; the
// log names every value that could still be read from it. A damaged write-ahead log beside
// a sound database is copied aside with it, and the log names every value it costs.
// A database that cannot be written (a read-only folder, a full disk) is read as it stands
// and its values kept in memory for the run; every write is then unwritten.
std::unique_ptr<SettingsStore> open_sqlite_settings(const std::filesystem::path& folder,
                                                    const LogSink& log);

// Kept in memory only; for tests and for running without a writable data folder.
std::unique_ptr<SettingsStore> make_memory_settings();

// The user's data folder for the game: $XDG_DATA_HOME/pipkin-play or ~/.local/share/pipkin-play.
std::filesystem::path default_data_folder();

}  // namespace pk
