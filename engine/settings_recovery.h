// Recovery from a settings database the store cannot use: a damaged file is moved aside
// whole, never patched or emptied, and one that cannot be written is read for what it holds.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace pk {
class SettingsStore;
}

namespace pk::settings_db {

// Renames the database and its companion files to "<file>.damaged-<n>" with the first n
// that names nothing yet. Returns the new name, or nothing if the file could not be moved.
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file);

// Whatever can still be read from a file we cannot write to (read-only, locked, a full
// disk): the won toys then still show during this run.
std::map<std::string, int> read_what_remains(const std::filesystem::path& file);

// The rows that can still be read from a damaged database, as far as it reads: what its
// damage cost, for the log.
std::map<std::string, int> read_what_is_left(const std::filesystem::path& damaged);

// A log beside a usable database that holds committed transactions SQLite will not replay
// (settings_log.h): the database and its log are copied aside as they are, and the line for
// the log says so and names every value the damage costs, against what `store` now reads.
// Nothing when the log is sound. Runs before the store's first write, which would write
// over what the damaged log holds.
std::optional<std::string> keep_damaged_log(const std::filesystem::path& file,
                                            SettingsStore& store);

// Rows for the log: "RewardToyList_7" = 1, "RewardToyList_2" = 1.
std::string rows_text(const std::map<std::string, int>& rows);

}  // namespace pk::settings_db
