// A toy won at the fourth round stays won when the process dies right after, before any
// explicit save: the game runs in a child process on the real SQLite store and is killed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "progress/round_end.h"
#include "tests/kill_when_done.h"
#include "tests/progress/progress_support.h"
#include "tests/temp_folder.h"

namespace pk::progress {
namespace {

using namespace pk::progress::testing;

// In the child: play the fourth round of Game 7, say so, and wait to be killed.
[[noreturn]] void win_and_wait(const std::filesystem::path& folder, int done_fd) try {
    auto store = open_sqlite_settings(folder, [](const std::string&) {});
    auto engine = make_engine(true, std::move(store));
    app::HeadlessDriver driver(*engine);
    shell::General::Played = 3;
    if (!engine->load_scene_now(kGameScene)) _exit(2);
    driver.step_frames(1);
    count_round(*engine);
    driver.step_frames(1);
    if (engine->settings().get_int(kGameKey, 0) != 1) _exit(3);
    if (write(done_fd, "done", 4) != 4) _exit(4);
    for (;;) pause();
} catch (...) {
    _exit(5);
}

TEST(WonToy, SurvivesAKillRightAfterTheFourthStar) {
    const pk::testing::TempFolder temp("pk-won-toy");
    const std::filesystem::path& folder = temp.path;

    ASSERT_TRUE(pk::testing::kill_when_done([&](int done_fd) { win_and_wait(folder, done_fd); }));

    std::string log;
    auto reopened = open_sqlite_settings(folder, [&](const std::string& line) { log += line; });
    EXPECT_EQ(reopened->get_int(kGameKey, 0), 1);
    EXPECT_TRUE(log.empty()) << log;
}

}  // namespace
}  // namespace pk::progress
