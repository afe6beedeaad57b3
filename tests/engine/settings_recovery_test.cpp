// What damage costs is said, toy by toy. A write-ahead log damaged after the game was killed:
// SQLite replays it up to the damage and drops the rest without a word; the log line names
// every toy read back from the intact frames after the damage, the database and its log are
// kept aside as they were, and the store remembers that toys were lost. A sound log, or one
// cut short by a kill in the middle of a write, costs nothing that was ever written. A
// damaged database names what could still be read of it, and a store that closes with
// writes it could not make names them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/settings_store.h"
#include "tests/temp_folder.h"

namespace pk {
namespace {
namespace fs = std::filesystem;

using testing::read_bytes;
using testing::write_bytes;
using Folder = testing::TempFolder;

constexpr std::size_t kHeader = 32;

// The pair as a killed game leaves it: toy 2 in the database, toys 5 and 7 in two commits of
// its log (each commit two frames: the table's page, then its key index's, which commits).
std::size_t leave_a_log(const fs::path& at) {
    Folder live;
    auto store = open_sqlite_settings(live.path, {});
    store->set_int("RewardToyList_2", 1);
    store->save();
    store->set_int("RewardToyList_5", 1);
    store->set_int("RewardToyList_7", 1);
    for (const char* suffix : {"", "-wal"}) {
        fs::copy_file(live.path / (std::string("settings.sqlite3") + suffix),
                      at / (std::string("settings.sqlite3") + suffix));
    }
    const std::size_t wal = fs::file_size(at / "settings.sqlite3-wal");
    if ((wal - kHeader) % 4 != 0) throw std::runtime_error("not four frames");
    return (wal - kHeader) / 4;  // the size of a frame
}

struct Damage {
    const char* what;
    std::function<void(std::string& wal, std::size_t frame)> make;
    std::vector<std::string> kept;   // the toys the store still reads
    std::vector<std::string> named;  // in the log line; none when nothing is reported
};

TEST(SettingsRecovery, EveryToyADamagedLogCostsIsNamedAndThePairIsKeptAside) {
    auto flip = [](std::string& wal, std::size_t at) { wal[at] = static_cast<char>(~wal[at]); };
    const std::string toy_5 = "\"RewardToyList_5\" = 1", toy_7 = "\"RewardToyList_7\" = 1";
    const Damage cases[] = {
        {"a page of the first commit damaged",
         [&](std::string& wal, std::size_t) { flip(wal, kHeader + 24 + 200); },
         {"RewardToyList_2"},
         {"(frame 1 of 4 fails its checksum); kept with its database as ", toy_5, toy_7}},
        {"the log's header damaged",
         [&](std::string& wal, std::size_t) { flip(wal, 17); },
         {"RewardToyList_2"},
         {"(its header is damaged)", toy_5, toy_7}},
        // The second commit's table page is the frame damaged: no intact page holds toy 7.
        {"a page of the last commit damaged",
         [&](std::string& wal, std::size_t frame) { flip(wal, kHeader + 2 * frame + 24 + 200); },
         {"RewardToyList_2", "RewardToyList_5"},
         {"(frame 3 of 4 fails its checksum)",
          "what it held after the damage is lost, and none of it can be read"}},
        {"a sound log",
         [](std::string&, std::size_t) {},
         {"RewardToyList_2", "RewardToyList_5", "RewardToyList_7"},
         {}},
        {"a write cut short by a kill",
         [](std::string& wal, std::size_t frame) { wal.resize(kHeader + 3 * frame + 100); },
         {"RewardToyList_2", "RewardToyList_5"},
         {}},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        const std::size_t frame = leave_a_log(folder.path);
        const fs::path wal = folder.path / "settings.sqlite3-wal";
        std::string bytes = read_bytes(wal);
        c.make(bytes, frame);
        write_bytes(wal, bytes);
        const std::string database = read_bytes(folder.path / "settings.sqlite3");
        std::vector<std::string> log;
        auto store = open_sqlite_settings(folder.path,
                                          [&](const std::string& line) { log.push_back(line); });
        std::vector<std::string> kept;
        for (const auto& [key, value] : store->all()) kept.push_back(key);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(store->lost_at_open(), !c.named.empty());
        if (c.named.empty()) {
            EXPECT_TRUE(log.empty()) << log.front();
            continue;
        }
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("settings: the log of " +
                              (folder.path / "settings.sqlite3").string() + " is damaged "),
                  std::string::npos)
            << log[0];
        for (const std::string& named : c.named)
            EXPECT_NE(log[0].find(named), std::string::npos) << named << " in " << log[0];
        const fs::path aside = folder.path / "settings.sqlite3.damaged-1";
        EXPECT_TRUE(read_bytes(aside) == database) << "the database kept aside as it was";
        EXPECT_TRUE(read_bytes(aside.string() + "-wal") == bytes) << "and its log";
        // The store goes on: a toy won now is written and read back at the next start.
        store->set_int("RewardToyList_9", 1);
        store.reset();
        EXPECT_EQ(open_sqlite_settings(folder.path, {})->get_int("RewardToyList_9", 0), 1);
    }
}

TEST(SettingsRecovery, ADamagedDatabaseNamesTheToysThatCouldStillBeReadFromIt) {
    Folder folder;
    {
        auto store = open_sqlite_settings(folder.path, {});
        for (int i = 0; i < 600; ++i) store->set_int("RewardToyList_" + std::to_string(i), 1);
    }
    const fs::path file = folder.path / "settings.sqlite3";
    std::string bytes = read_bytes(file);
    // The page before last: the rows before it still read, the scan stops there.
    bytes.replace(bytes.size() - 8192, 4096, std::string(4096, '\x55'));
    write_bytes(file, bytes);
    std::vector<std::string> log;
    auto store =
        open_sqlite_settings(folder.path, [&](const std::string& line) { log.push_back(line); });
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("is damaged"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("starting a fresh store; lost with it: \"RewardToyList_0\" = 1, "),
              std::string::npos)
        << log[0].substr(0, 400);
    EXPECT_TRUE(store->lost_at_open());
    EXPECT_TRUE(store->all().empty());
}

TEST(SettingsRecovery, AStoreClosingWithWritesItCouldNotMakeNamesThem) {
    Folder folder;
    const fs::path blocker = folder.path / "not-a-folder";
    write_bytes(blocker, "x");
    std::vector<std::string> log;
    {
        auto store = open_sqlite_settings(blocker / "pipkin-play",
                                          [&](const std::string& line) { log.push_back(line); });
        EXPECT_FALSE(store->keeping());
        store->set_int("RewardToyList_3", 1);
    }
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("1 setting(s) could not be written and are lost with this run: "
                          "\"RewardToyList_3\" = 1"),
              std::string::npos)
        << log[1];
}

}  // namespace
}  // namespace pk
