// A toy won at the fourth round stays won when the process dies right after, before any
// explicit save: the game runs in a child process on the real SQLite store and is killed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "progress/round_end.h"
#include "tests/progress/progress_support.h"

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
    char pattern[] = "/tmp/pk-won-toy-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;

    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipe_fds[0]);
        win_and_wait(folder, pipe_fds[1]);
    }
    close(pipe_fds[1]);
    char said[5] = {};
    const ssize_t got = read(pipe_fds[0], said, 4);
    close(pipe_fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 4) << "the child ended early with status " << status;
    ASSERT_STREQ(said, "done");
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    std::string log;
    auto reopened = open_sqlite_settings(folder, [&](const std::string& line) { log += line; });
    EXPECT_EQ(reopened->get_int(kGameKey, 0), 1);
    EXPECT_TRUE(log.empty()) << log;
    reopened.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pk::progress
