// The settings store keeps a child's won toys: across runs, through a kill in the middle of a
// burst of writes, and past a damaged file, which is kept aside rather than lost. Keys are
// data, never SQL.
#include "engine/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "tests/temp_folder.h"

namespace pk {
namespace {
namespace fs = std::filesystem;

using testing::read_bytes;
using testing::write_bytes;

// What a file or a directory holds, to prove that something moved aside is unchanged.
std::string snapshot(const fs::path& p) {
    // A directory is reduced to its entry names, so a change inside one of its files would go
    // unseen. The iterator promises no order, which does no harm here because the one directory
    // compared holds a single entry. The marker keeps an empty directory distinct from an empty
    // file.
    if (!fs::is_directory(p)) {
        return read_bytes(p);
    }
    std::string names = "<dir>";
    for (const auto& e : fs::directory_iterator(p)) {
        names += " " + e.path().filename().string();
    }
    return names;
}

// The seed is fixed, so the same length gives the same bytes on each call, and a test can compare
// a moved file with a freshly made copy. The arithmetic wraps as unsigned, and the byte comes from
// bits 16 to 23 because the low bits of such a generator repeat quickly.
std::string garbage(size_t n) {
    std::string out(n, '\0');
    unsigned x = 12345;
    for (char& c : out) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return out;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    // The callback holds this fixture's address, so a store opened here must be gone before the
    // fixture is.
    std::unique_ptr<SettingsStore> open(const fs::path& folder) {
        return open_sqlite_settings(folder,
                                    [this](const std::string& line) { log_.push_back(line); });
    }
    std::unique_ptr<SettingsStore> open() { return open(folder_); }
    fs::path file() const { return folder_ / "settings.sqlite3"; }

    // A real store with enough rows to span several pages, closed again.
    void fill_store(int rows) {
        // The store closes on return, so callers can cut or overwrite the file with no connection
        // open on it.
        auto store = open();
        for (int i = 0; i < rows; ++i) {
            store->set_int("RewardToyList_" + std::to_string(i), i);
        }
    }

    // Must stay declared above folder_, which is initialised from it; members are built in
    // declaration order.
    testing::TempFolder temp_{"pk-settings"};
    const fs::path folder_ = temp_.path;
    // Stays empty while stores open cleanly. Tests stream log_.front() into their assertions,
    // which is evaluated only on failure, when there is a line to show.
    std::vector<std::string> log_;
};

TEST_F(SettingsStoreTest, ValuesOutliveTheStoreWithoutASave) {
    // Compared with all() as a whole, so a missing, extra or doubled row fails as surely as a
    // wrong value. The two limits check that no int is narrowed on its way through the file.
    const std::map<std::string, int> expected = {
        {"RateThisApp", 2}, {"RewardToyList_7", 1}, {"low", INT_MIN}, {"high", INT_MAX}};
    {
        auto store = open();
        store->set_int("RateThisApp", 1);
        store->set_int("RateThisApp", 2);  // an update, not a second row
        store->set_int("RewardToyList_7", 1);
        store->set_int("low", INT_MIN);
        store->set_int("high", INT_MAX);
        // A second connection sees each write at once: nothing waits for save().
        auto other = open();
        EXPECT_EQ(other->get_int("RewardToyList_7", 0), 1);
    }
    auto store = open();
    EXPECT_EQ(store->all(), expected);
    // An unusual fallback shows that the value came from the argument and not from a stored or
    // default zero.
    EXPECT_EQ(store->get_int("RewardToyList_3", -5), -5);
    EXPECT_FALSE(store->has_key("RewardToyList_3"));
    EXPECT_TRUE(store->has_key("RewardToyList_7"));
    store->save();
    EXPECT_TRUE(log_.empty()) << log_.front();
}

// The child reports a number down the pipe only once set_int has returned for it, so whatever the
// parent has read must be in the file after the kill.
TEST_F(SettingsStoreTest, KillInTheMiddleOfABurstLosesNoReportedWrite) {
    constexpr int kBurst = 1'000'000;  // far more than the child can write before the kill
    constexpr int kKillAfter = 300;
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const pid_t child = fork();
    // The fork comes before this test opens any store, so the child inherits no connection.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens its own connection: SQLite connections must not cross a fork.
        close(pipe_fds[0]);
        auto store = open_sqlite_settings(folder_, {});
        for (int i = 1; i <= kBurst; ++i) {
            store->set_int("RewardToyList_" + std::to_string(i), i);
            if (write(pipe_fds[1], &i, sizeof i) != sizeof i) {
                // Leaves without running the destructors and exit handlers inherited from the test
                // process, whose folder the parent still needs. An ordinary exit also fails the
                // parent's check for SIGKILL.
                _exit(2);
            }
        }
        _exit(0);
    }
    // While the parent held a write end, the pipe would never reach its end, and the draining loop
    // below would block for good.
    close(pipe_fds[1]);
    int last_reported = 0;
    // Each report is one atomic 4-byte pipe write, so reads never split one.
    auto next_report = [&] {
        // End of file or a failed read returns false and leaves last_reported at the last number
        // received.
        int done = 0;
        if (read(pipe_fds[0], &done, sizeof done) != sizeof done) {
            return false;
        }
        last_reported = done;
        return true;
    };
    while (last_reported < kKillAfter && next_report()) {
    }
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped its write end is closed, so the loop after this reads what is left
    // in the pipe and then meets end of file.
    waitpid(child, &status, 0);
    while (next_report()) {  // reports sent before the kill landed
    }
    close(pipe_fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself before the kill";
    ASSERT_GE(last_reported, kKillAfter);

    // Opening after the kill must log nothing: an interrupted burst is not to be taken for a
    // damaged file.
    auto store = open();
    EXPECT_TRUE(log_.empty()) << log_.front();
    const auto all = store->all();
    for (int i = 1; i <= last_reported; ++i) {
        auto it = all.find("RewardToyList_" + std::to_string(i));
        ASSERT_TRUE(it != all.end() && it->second == i) << "lost write " << i;
    }
    // At most the write in flight at the kill is there besides the reported ones.
    EXPECT_LE(all.size(), static_cast<size_t>(last_reported) + 1);
}

// One way to spoil the store: what names the case in failure output, and make leaves the damage at
// the path it is given, in a folder that was just emptied.
struct Damage {
    const char* what;
    std::function<void(const fs::path& file)> make;
};

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    const Damage cases[] = {
        {"garbage bytes", [](const fs::path& f) { write_bytes(f, garbage(8192)); }},
        {"a text file", [](const fs::path& f) { write_bytes(f, "RewardToyList_7=1\n"); }},
        {"a truncated database",
         [this](const fs::path& f) {
             // Half the file keeps the header at the front intact while the later pages are gone.
             fill_store(600);
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"a database cut inside its header",
         [this](const fs::path& f) {
             fill_store(10);
             // An SQLite header is 100 bytes long, so 60 bytes end inside it.
             fs::resize_file(f, 60);
         }},
        {"a database overwritten in the middle",
         [this](const fs::path& f) {
             fill_store(600);
             std::string bytes = read_bytes(f);
             // The header in the first 4096 bytes stays valid, so the damage lies deeper. The file
             // must be longer than 4096 bytes, or replace would throw or merely append; hence the
             // 600 rows.
             bytes.replace(4096, 4096, garbage(4096));
             write_bytes(f, bytes);
         }},
        {"a settings table of another shape",
         [](const fs::path& f) {
             // This file is sound SQLite; only the columns differ, so checking the file format
             // alone would not catch it.
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE settings(name TEXT, data BLOB)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
        {"a directory in its place",
         [](const fs::path& f) {
             fs::create_directory(f);
             write_bytes(f / "keep-me", "x");
         }},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from an empty folder makes the name end in damaged-1 for each case; leftovers
        // would push the number up.
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        log_.clear();
        c.make(file());
        const std::string before = snapshot(file());
        const fs::path aside = folder_ / "settings.sqlite3.damaged-1";
        {
            auto store = open();
            ASSERT_NE(store, nullptr);
            // An assertion that ends the test, because the next lines index log_[0].
            ASSERT_EQ(log_.size(), 1u);
            EXPECT_NE(log_[0].find("damaged"), std::string::npos) << log_[0];
            EXPECT_NE(log_[0].find(aside.string()), std::string::npos) << log_[0];
            ASSERT_TRUE(fs::exists(aside));
            EXPECT_TRUE(snapshot(aside) == before) << "the damaged file was changed";
            EXPECT_TRUE(store->all().empty());
            store->set_int("RewardToyList_4", 1);
        }
        log_.clear();
        // A second open must find the replacement healthy and its value kept, which shows that it
        // is on disk and not in memory. The temporary store closes at the end of the statement.
        EXPECT_EQ(open()->get_int("RewardToyList_4", 0), 1);
        EXPECT_TRUE(log_.empty()) << log_.front();
    }
}

TEST_F(SettingsStoreTest, EachDamageIsKeptUnderItsOwnNameWithItsLog) {
    const fs::path first = folder_ / "settings.sqlite3.damaged-1";
    const fs::path second = folder_ / "settings.sqlite3.damaged-2";
    write_bytes(file(), garbage(5000));
    // The returned store is dropped at once, so it is closed before the next line overwrites the
    // fresh database it left behind.
    open();
    write_bytes(file(), garbage(3000));
    write_bytes(fs::path(file().string() + "-wal"), "stale log");
    open();
    EXPECT_TRUE(read_bytes(first) == garbage(5000));
    EXPECT_TRUE(read_bytes(second) == garbage(3000));
    // The old log went with its database and is never replayed into the fresh one.
    EXPECT_EQ(read_bytes(second.string() + "-wal"), "stale log");
    EXPECT_NE(read_bytes(file().string() + "-wal"), "stale log");
    EXPECT_EQ(log_.size(), 2u);
}

TEST_F(SettingsStoreTest, AnUnusableFolderGivesAWorkingStoreInMemory) {
    // A plain file as the parent makes creating the folder impossible even for root, whom
    // permission bits would not stop.
    const fs::path blocker = folder_ / "not-a-folder";
    write_bytes(blocker, "x");
    auto store = open(blocker / "pipkin-play");
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(log_.size(), 1u);
    store->set_int("RewardToyList_2", 1);
    EXPECT_EQ(store->get_int("RewardToyList_2", 0), 1);
    EXPECT_EQ(read_bytes(blocker), "x");
}

TEST_F(SettingsStoreTest, KeysAreStoredVerbatim) {
    // The set is built to collide if keys are altered: "nul" is what the longer key becomes if cut
    // at its zero byte, two keys differ only in case and one only by a trailing space. The
    // explicit length 10 (3 + 1 + 6) is needed because a plain literal would stop at the zero.
    const std::map<std::string, int> keys = {
        {"x'); DROP TABLE settings; --", 1},
        {"it's", 2},
        {"\"quoted\"", 3},
        {"%_*?", 4},
        {"", 5},
        {std::string("nul\0inside", 10), 6},
        {"nul", 7},
        {"Ünïcødé 游戏", 8},
        {"RewardToyList_7", 9},
        {"rewardtoylist_7", 10},
        {"RewardToyList_7 ", 11},
    };
    {
        auto store = open();
        for (const auto& [key, value] : keys) {
            store->set_int(key, value);
        }
    }
    auto store = open();
    EXPECT_EQ(store->all(), keys);
    EXPECT_EQ(store->get_int(std::string("nul\0inside", 10), 0), 6);
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST(MemorySettings, ReadsAbsentKeysAsTheFallback) {
    auto store = make_memory_settings();
    store->set_int("RateThisApp", 1);
    // The second write replaces the first, as in the store on disk.
    store->set_int("RateThisApp", 2);
    EXPECT_EQ(store->get_int("RateThisApp", 0), 2);
    EXPECT_EQ(store->get_int("RewardToyList_1", 7), 7);
    EXPECT_FALSE(store->has_key("RewardToyList_1"));
    EXPECT_EQ(store->all(), (std::map<std::string, int>{{"RateThisApp", 2}}));
}

TEST(DefaultDataFolder, FollowsXdgThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    // Only an absolute XDG path is used; a relative, empty or unset one falls through to HOME.
    const Case cases[] = {
        {"/data/xdg", "/home/kid", "/data/xdg/pipkin-play"},
        {"relative/xdg", "/home/kid", "/home/kid/.local/share/pipkin-play"},
        {"", "/home/kid", "/home/kid/.local/share/pipkin-play"},
        {std::nullopt, "/home/kid", "/home/kid/.local/share/pipkin-play"},
    };
    // Copies the value, since later setenv calls may invalidate getenv's pointer, and keeps unset
    // apart from empty.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            setenv(name, v->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    const auto old_xdg = saved("XDG_DATA_HOME"), old_home = saved("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(default_data_folder(), c.expected) << c.xdg.value_or("(unset)");
    }
    // The environment belongs to the whole process, so later tests would see these values. The
    // loop uses EXPECT, not ASSERT, so a failed case still reaches this point.
    put("XDG_DATA_HOME", old_xdg);
    put("HOME", old_home);
}

}  // namespace
}  // namespace pk
