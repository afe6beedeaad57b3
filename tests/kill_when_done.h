// A run killed at a chosen moment, as a crash or the system kills the game: `play` runs in a
// child process and writes "done" to the descriptor it is given once it has reached that
// moment, then waits; the child is killed there with SIGKILL. Whatever the child stored is
// then read back by the test in its own process.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace pk::testing {

inline ::testing::AssertionResult kill_when_done(const std::function<void(int done_fd)>& play) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return ::testing::AssertionFailure() << "no pipe";
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return ::testing::AssertionFailure() << "no fork";
    if (child == 0) {
        close(pipe_fds[0]);
        play(pipe_fds[1]);
        _exit(5);  // `play` ends the child itself; reaching here is a fault of the test
    }
    close(pipe_fds[1]);
    char said[5] = {};
    const ssize_t got = read(pipe_fds[0], said, 4);
    close(pipe_fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "no child";
    if (got != 4 || std::strcmp(said, "done") != 0)
        return ::testing::AssertionFailure() << "the child ended early with status " << status;
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        return ::testing::AssertionFailure() << "the child was not killed";
    return ::testing::AssertionSuccess();
}

}  // namespace pk::testing
