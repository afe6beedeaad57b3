// Settings that reach IndexedDB after every write. The sync itself is asynchronous and runs
// in the page (pipkinSyncSettings in web/pre.js, which queues a sync requested while one is
// in flight), so a write costs the game no waiting.
#include "app/web/synced_settings.h"

#include <emscripten.h>

namespace {

// The body is JavaScript, which the C++ formatter would break (=== and regular expressions).
// clang-format off
EM_JS(void, js_sync_settings, (), {
    if (Module.pipkinSyncSettings) Module.pipkinSyncSettings();
});
// clang-format on

}  // namespace

namespace pk::web {
namespace {

class SyncedSettingsStore final : public SettingsStore {
public:
    explicit SyncedSettingsStore(std::unique_ptr<SettingsStore> inner) : inner_(std::move(inner)) {
        if (inner_->lost_at_open()) set_lost_at_open();
    }

    int get_int(const std::string& key, int fallback) override {
        return inner_->get_int(key, fallback);
    }
    bool set_int(const std::string& key, int value) override {
        const bool stored = inner_->set_int(key, value);
        sync();
        return stored;
    }
    bool has_key(const std::string& key) override { return inner_->has_key(key); }
    void save() override {
        inner_->save();
        sync();
    }
    std::map<std::string, int> all() override { return inner_->all(); }
    std::map<std::string, int> unwritten() override { return inner_->unwritten(); }
    bool keeping() override { return inner_->keeping(); }
    void retry() override {
        inner_->retry();
        sync();
    }
    // The play diary lives in the same files and reaches IndexedDB the same way.
    sqlite3* database() override { return inner_->database(); }
    void tables_written() override {
        inner_->tables_written();
        sync();
    }

private:
    static void sync() { js_sync_settings(); }

    std::unique_ptr<SettingsStore> inner_;
};

}  // namespace

std::unique_ptr<SettingsStore> make_synced_settings(std::unique_ptr<SettingsStore> inner) {
    return std::make_unique<SyncedSettingsStore>(std::move(inner));
}

}  // namespace pk::web
