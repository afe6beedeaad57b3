// Recovery from a settings database the store cannot use: a damaged file is moved aside
// whole, never patched or emptied, and one that cannot be written is read for what it holds.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace pk::settings_db {

// Renames the database and its companion files to "<file>.damaged-<n>" with the first n
// that names nothing yet. Returns the new name, or nothing if the file could not be moved.
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file);

// Whatever can still be read from a file we cannot write to (read-only, locked, a full
// disk): the won toys then still show during this run.
std::map<std::string, int> read_what_remains(const std::filesystem::path& file);

}  // namespace pk::settings_db
