// The play diary's table in the settings database, for the engine that opens the diary.
#pragma once

#include <memory>

#include "engine/play_diary.h"
#include "engine/settings_store.h"

namespace pk {

// The diary's table in the settings database of `store`; null when the store has no
// database (kept in memory).
std::unique_ptr<DiaryTable> open_diary_table(SettingsStore& store, const DiaryLog& log);

}  // namespace pk
