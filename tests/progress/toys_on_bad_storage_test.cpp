// Won toys and the play diary on storage that cannot be written: a disk that fills during
// play keeps the toy just won and the visits in memory, shows them, and stores them at the
// next write the disk takes or at exit; a read-only or full disk at start still shows every
// toy on it, and the diary of the run. The disk is filled for real, with a file size limit,
// and made read-only for real, in a child process that may not pass over file modes. Whatever
// the storage costs, the parents' page says so in the device's language.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/play_diary_table.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "progress/round_end.h"
#include "progress/visit_diary.h"
#include "tests/progress/progress_support.h"
#include "tests/temp_folder.h"

namespace pk::progress {
namespace {

namespace fs = std::filesystem;
using namespace pk::progress::testing;

using pk::testing::TempFolder;

// Writes past `bytes` into any file fail (EFBIG, as a full disk fails with ENOSPC) until
// the limit is lifted again.
void limit_file_size(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes == RLIM_INFINITY ? limit.rlim_max : bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

struct DiskFull {
    DiskFull() { limit_file_size(0); }
    ~DiskFull() { limit_file_size(RLIM_INFINITY); }
};

std::unique_ptr<SettingsStore> sqlite_store(const fs::path& folder, std::string* log = nullptr) {
    return open_sqlite_settings(folder, [log](const std::string& line) {
        if (log) *log += line + "\n";
    });
}

bool written(EngineHost& engine, const std::string& event, const std::string& key) {
    for (const auto& e : pk::testing::trace_events(engine, event))
        if (e.value("key", "") == key) return true;
    return false;
}

// Plays the fourth round of the test game with reward number `n` (7 or 1); the counter
// stores the toy and opens the real play room 5 s later.
void win_toy(pk::testing::GameRun& run, int n) {
    shell::General::Played = 3;
    ASSERT_TRUE(run.engine->load_scene_now("Game_" + std::to_string(n) + "_Scene"));
    run.frame();
    count_round(*run.engine);
    run.wait(5.2);
    ASSERT_EQ(run.engine->active_scene(), "PlayRoom_Scene");
    run.wait(2.5);  // every won toy has popped
}

bool toy_shown(pk::testing::GameRun& run, int n) {
    SceneObject& toy = run.object("reward_" + std::to_string(n));
    return toy.get<Sprite>().colour == Colour{1, 1, 1, 1} && !toy.child("question")->active_self();
}

TEST(ToysOnBadStorage, ADiskThatFillsDuringPlayKeepsTheToyShownAndStoresItAtTheNextWrite) {
    TempFolder folder;
    std::string log;
    pk::testing::GameRun run(run_options(false, sqlite_store(folder.path, &log)));
    {
        DiskFull full;
        win_toy(run, 7);
    }
    EXPECT_TRUE(written(*run.engine, "setting_write_failed", kGameKey));
    EXPECT_FALSE(written(*run.engine, "setting_written", kGameKey))
        << "traced as written while only in memory";
    EXPECT_NE(log.find("could not store \"RewardToyList_7\""), std::string::npos) << log;
    EXPECT_TRUE(toy_shown(run, 7));
    EXPECT_EQ(run.engine->settings().get_int(kGameKey, 0), 1);

    // Room again: the next toy's write stores both.
    win_toy(run, 1);
    EXPECT_TRUE(written(*run.engine, "setting_written", kGameKey));
    EXPECT_TRUE(written(*run.engine, "setting_written", "RewardToyList_1"));
    EXPECT_TRUE(toy_shown(run, 7));
    EXPECT_TRUE(toy_shown(run, 1));
    auto reread = sqlite_store(folder.path);
    EXPECT_EQ(reread->get_int(kGameKey, 0), 1);
    EXPECT_EQ(reread->get_int("RewardToyList_1", 0), 1);
}

TEST(ToysOnBadStorage, AToyWonOnAFullDiskIsStoredAtExitOnceThereIsRoom) {
    TempFolder folder;
    {
        pk::testing::GameRun run(run_options(false, sqlite_store(folder.path)));
        {
            DiskFull full;
            win_toy(run, 7);
            EXPECT_TRUE(toy_shown(run, 7));
        }
    }
    EXPECT_EQ(sqlite_store(folder.path)->get_int(kGameKey, 0), 1);
}

// A database as a killed game leaves it: toy 2 in the database file, toy 7 only in its log.
void leave_store_with_a_log(const fs::path& at) {
    TempFolder live;
    auto store = sqlite_store(live.path);
    store->set_int("RewardToyList_2", 1);
    store->save();
    store->set_int("RewardToyList_7", 1);
    for (const char* suffix : {"", "-wal"})
        fs::copy_file(live.path / (std::string("settings.sqlite3") + suffix),
                      at / (std::string("settings.sqlite3") + suffix));
}

// The parents' page's line on won toys, as a parent sees it: empty when there is none.
std::string storage_notice(pk::testing::GameRun& run) {
    if (!run.engine->load_scene_now("ForParentsScene")) return "(no parents' page)";
    run.frames(2);
    return run.exists("storage_notice") ? run.object("storage_notice").get<Text>().text : "";
}

TEST(ToysOnBadStorage, AToyWonOnAFullDiskIsToldOnTheParentsPageUntilItIsStored) {
    TempFolder folder;
    auto options = run_options(false, sqlite_store(folder.path));
    options.language = "fr";
    pk::testing::GameRun run(std::move(options));
    EXPECT_EQ(storage_notice(run), "");
    {
        DiskFull full;
        win_toy(run, 7);
        EXPECT_EQ(storage_notice(run),
                  "Les jouets gagnés ne peuvent pas être enregistrés : le stockage est plein ou en "
                  "lecture seule.");
    }
    // With room again, the next toy won stores both, and the line goes.
    win_toy(run, 1);
    EXPECT_TRUE(written(*run.engine, "setting_written", kGameKey));
    EXPECT_EQ(storage_notice(run), "");
}

TEST(ToysOnBadStorage, ADamagedLogNamesTheToyItCostAndTheParentsPageSaysToysWereLost) {
    TempFolder folder;
    {
        // As a killed game leaves it: toy 2 in the database, toy 7 and then the start counter
        // in two commits of its log.
        TempFolder live;
        auto store = sqlite_store(live.path);
        store->set_int("RewardToyList_2", 1);
        store->save();
        store->set_int(kGameKey, 1);
        store->set_int("RateThisApp", 1);
        for (const char* suffix : {"", "-wal"}) {
            fs::copy_file(live.path / (std::string("settings.sqlite3") + suffix),
                          folder.path / (std::string("settings.sqlite3") + suffix));
        }
    }
    // The page of the first commit damaged: SQLite replays none of the log.
    const fs::path wal = folder.path / "settings.sqlite3-wal";
    std::string bytes;
    {
        std::ifstream in(wal, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bytes[32 + 24 + 200] = static_cast<char>(~bytes[32 + 24 + 200]);
    std::ofstream(wal, std::ios::binary | std::ios::trunc) << bytes;
    std::string log;
    auto options = run_options(false, sqlite_store(folder.path, &log));
    options.language = "de";
    pk::testing::GameRun run(std::move(options));
    EXPECT_NE(log.find("is damaged"), std::string::npos) << log;
    EXPECT_NE(log.find("\"RewardToyList_7\" = 1"), std::string::npos) << log;
    ASSERT_TRUE(run.engine->load_scene_now("PlayRoom_Scene"));
    run.wait(2.5);
    EXPECT_TRUE(toy_shown(run, 2));
    EXPECT_FALSE(toy_shown(run, 7)) << "lost with the log, as the log says";
    EXPECT_EQ(storage_notice(run),
              "Die gespeicherten Spielsachen auf diesem Gerät wurden beschädigt; einige können "
              "fehlen.");
}

// Runs `body` in a child process and gives its exit status; the child may change its user
// or limits without touching this process.
int in_child(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        int status = 99;
        try {
            status = body();
        } catch (...) {
        }
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Root writes anywhere: without the capabilities to pass over file modes it meets them as the
// game on a device does, and it keeps reading the checkout wherever that lives (an unprivileged
// user cannot, under a home folder of mode 700).
bool obey_file_modes() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, caps) != 0) return false;
    for (const unsigned cap : {CAP_DAC_OVERRIDE, CAP_FOWNER})
        caps[cap / 32].effective &= ~(1U << (cap % 32));
    return syscall(SYS_capset, &header, caps) == 0;
}

// In the child: opens the game on the folder, shows the play room, wins toy 1.
int play_on_unwritable_storage(const fs::path& folder, bool log_toy_in_log) {
    pk::testing::GameRun run(run_options(false, sqlite_store(folder)));
    if (!run.engine->load_scene_now("PlayRoom_Scene")) return 1;
    run.wait(2.5);
    if (!toy_shown(run, 2)) return 2;
    if (log_toy_in_log && !toy_shown(run, 7)) return 3;
    win_toy(run, 1);
    if (!toy_shown(run, 1) || !toy_shown(run, 2)) return 4;
    if (!written(*run.engine, "setting_write_failed", "RewardToyList_1") ||
        written(*run.engine, "setting_written", "RewardToyList_1"))
        return 5;
    return 0;
}

TEST(ToysOnBadStorage, AReadOnlyFolderAtStartShowsEveryToyOnItAndKeepsNewOnesInMemory) {
    TempFolder folder;
    leave_store_with_a_log(folder.path);
    const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const auto& file : fs::directory_iterator(folder.path))
        fs::permissions(file.path(), read_only);
    fs::permissions(folder.path, read_only | fs::perms::owner_exec | fs::perms::group_exec |
                                     fs::perms::others_exec);
    const int status = in_child([&] {
        if (!obey_file_modes()) return 90;
        if (std::FILE* f = std::fopen((folder.path / "probe").c_str(), "w")) {
            std::fclose(f);
            return 91;
        }
        return play_on_unwritable_storage(folder.path, /*log_toy_in_log=*/true);
    });
    EXPECT_EQ(status, 0) << "1: no play room, 2: toy 2 not shown, 3: toy 7 (in the log) not shown, "
                            "4: a new toy not shown, 5: a new toy traced as written, 90: file "
                            "modes not obeyed, 91: the folder is writable";
}

TEST(ToysOnBadStorage, AFullDiskAtStartShowsTheToysInTheDatabase) {
    TempFolder folder;
    leave_store_with_a_log(folder.path);
    // Nothing can be made, not even the log's index or a copy elsewhere: what the database
    // file holds is read as it stands.
    const int status = in_child([&] {
        limit_file_size(0);
        return play_on_unwritable_storage(folder.path, /*log_toy_in_log=*/false);
    });
    EXPECT_EQ(status, 0) << "1: no play room, 2: toy 2 not shown, 4: a new toy not shown, 5: a new "
                            "toy traced as written";
}

// A visit of the test game: its load, `seconds` in it, one round, then the map.
void visit_game(pk::testing::GameRun& run, double seconds) {
    shell::General::Played = 0;
    ASSERT_TRUE(run.engine->load_scene_now(kGameScene));
    run.wait(seconds);
    count_round(*run.engine);
    run.engine->load_scene("MainScene");
    run.frames(2);
}

TEST(DiaryOnBadStorage, ADiskThatFillsDuringPlayKeepsTheVisitsInMemoryUntilThereIsRoom) {
    TempFolder folder;
    {
        pk::testing::GameRun run(run_options(true, sqlite_store(folder.path)));
        {
            DiskFull full;
            visit_game(run, 2 * VisitRecorder::kWriteEvery + 1);
            EXPECT_TRUE(run.engine->diary().unwritten());
        }
        ASSERT_EQ(run.engine->diary().visits().size(), 1u);
        EXPECT_EQ(run.engine->diary().visits()[0].rounds, 1);
        int refused = 0;
        for (const auto& e : pk::testing::trace_events(*run.engine, "log")) {
            if (e.value("text", "").find("play diary: the disk refused") != std::string::npos)
                ++refused;
        }
        EXPECT_EQ(refused, 1) << "one line when the disk refuses";
        visit_game(run, 3);  // room again: both visits reach the disk
        EXPECT_FALSE(run.engine->diary().unwritten());
    }
    auto store = sqlite_store(folder.path);
    PlayDiary diary(open_diary_table(*store, {}), {});
    ASSERT_EQ(diary.visits().size(), 2u);
    EXPECT_NEAR(diary.visits()[0].seconds, 2 * VisitRecorder::kWriteEvery + 1, 0.1);
    EXPECT_EQ(diary.visits()[1].rounds, 1);
}

TEST(DiaryOnBadStorage, AReadOnlyFolderAtStartKeepsTheDiaryOfTheRunInMemory) {
    TempFolder folder;
    leave_store_with_a_log(folder.path);
    fs::permissions(folder.path, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    const int status = in_child([&] {
        if (!obey_file_modes()) return 90;
        if (std::FILE* f = std::fopen((folder.path / "probe").c_str(), "w")) {
            std::fclose(f);
            return 91;
        }
        pk::testing::GameRun run(run_options(true, sqlite_store(folder.path)));
        visit_game(run, 4);
        visit_game(run, 2);
        const auto& visits = run.engine->diary().visits();
        if (visits.size() != 2 || visits[1].rounds != 1) return 1;
        return 0;
    });
    EXPECT_EQ(status, 0) << "1: the run's visits were not kept in memory, 90: file modes not "
                            "obeyed, 91: the folder is writable";
}

}  // namespace
}  // namespace pk::progress
