// The settings store of the browser build: the SQLite store in a folder kept in the page's
// IndexedDB, copied there after every write so that a won toy survives closing the tab.
#pragma once

#include <memory>

#include "engine/settings_store.h"

namespace pk::web {

// Wraps `inner` (a store whose files live on the IDBFS mount): each set_int and save, and
// each write of the play diary beside the settings, is followed by a sync of the page's file
// system to IndexedDB.
std::unique_ptr<SettingsStore> make_synced_settings(std::unique_ptr<SettingsStore> inner);

}  // namespace pk::web
