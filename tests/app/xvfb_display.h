// An Xvfb server of the tests' own on a display number nobody holds, for tests of the real
// window and its GL renderer.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

namespace pk::testing {

inline std::string find_xvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
        if (std::filesystem::exists(std::filesystem::path(dir) / "Xvfb"))
            return (std::filesystem::path(dir) / "Xvfb").string();
    return {};
}

// An Xvfb server on a display number nobody holds, for the whole suite.
class XvfbDisplay {
public:
    explicit XvfbDisplay(const std::string& xvfb) {
        const int first = 90 + static_cast<int>(::getpid() % 50);
        for (int n = first; n < first + 60 && number_ < 0; ++n) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(lock) || std::filesystem::exists(socket)) continue;
            const pid_t pid = ::fork();
            if (pid == 0) {
                const std::string display = ":" + std::to_string(n);
                ::execl(xvfb.c_str(), "Xvfb", display.c_str(), "-screen", "0", "1280x800x24",
                        "-nolisten", "tcp", static_cast<char*>(nullptr));
                ::_exit(127);
            }
            // Up to 5 s for the socket; a server that exits lost the number to someone else.
            for (int i = 0; i < 100; ++i) {
                int status = 0;
                if (::waitpid(pid, &status, WNOHANG) == pid) break;
                if (std::filesystem::exists(socket)) {
                    pid_ = pid;
                    number_ = n;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (number_ < 0) {
                ::kill(pid, SIGTERM);
                ::waitpid(pid, nullptr, 0);
            }
        }
    }
    ~XvfbDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    int number() const { return number_; }

private:
    pid_t pid_ = -1;
    int number_ = -1;
};

}  // namespace pk::testing
