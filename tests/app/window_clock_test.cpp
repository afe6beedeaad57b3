// The window's game clock against the wall clock, with the game running as a child plays it
// on an Xvfb display: the time spent in a scene that went still (the loop asleep, nothing
// drawn) is the real time the child spent there, a scene's timed wait fires on time, and a
// window taken off the screen costs next to nothing and goes on where it was on its return.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/xvfb_display.h"
#include "engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
const std::string kGame = PK_BINARY_DIR "/app/pipkin-play";

// The game in a window of its own, its trace read as it is written.
class WindowedGame {
public:
    WindowedGame(int display, const fs::path& dir, const std::vector<std::string>& args)
        : display_(display), trace_(dir / "trace.jsonl") {
        std::vector<std::string> argv{kGame,     "--data-dir",    (dir / "data").string(),
                                      "--trace", trace_.string(), "--size",
                                      "1280x800"};
        argv.insert(argv.end(), args.begin(), args.end());
        started_ = Clock::now();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
            ::setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
            std::vector<char*> raw;
            raw.reserve(argv.size() + 1);
            for (auto& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            if (!std::freopen((dir / "err.txt").c_str(), "w", stderr)) ::_exit(126);
            ::execv(kGame.c_str(), raw.data());
            ::_exit(127);
        }
    }
    ~WindowedGame() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    std::vector<nlohmann::json> events() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(trace_);
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded()) out.push_back(std::move(j));
        }
        return out;
    }
    // The first traced event of `kind` whose `key` is `value`, waited for up to `seconds`.
    std::optional<nlohmann::json> wait_for(const std::string& kind, const std::string& key,
                                           const std::string& value, double seconds = 45) const {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            for (const auto& e : events())
                if (e.value("event", "") == kind && e.value(key, "") == value) return e;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }
    double seconds_since_start() const {
        return std::chrono::duration<double>(Clock::now() - started_).count();
    }
    void click(int x, int y) const {
        xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }
    // Takes the game's window off the screen, as minimising it does, or puts it back.
    void show_window(bool shown) const {
        xdotool(std::string(shown ? "windowmap" : "windowunmap") +
                " $(xdotool search --name \"Pipkin Play\" | head -1)");
    }
    // The processor time the game has used, in clock ticks.
    long cpu_ticks() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), {});
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string skip;
        for (int i = 3; i < 14; ++i) fields >> skip;  // state .. cmajflt
        long user = 0, system = 0;
        fields >> user >> system;
        return user + system;
    }

private:
    void xdotool(const std::string& args) const {
        const std::string cmd =
            "env DISPLAY=:" + std::to_string(display_) + " sh -c 'xdotool " + args + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << args;
    }

    int display_;
    fs::path trace_;
    pid_t pid_ = -1;
    Clock::time_point started_;
};

class WindowClockTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string xvfb = pk::testing::find_xvfb();
        if (!xvfb.empty()) display_ = new pk::testing::XvfbDisplay(xvfb);
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        if (!display_) GTEST_SKIP() << "Xvfb is not installed";
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xdotool is not installed";
        ASSERT_GE(display_->number(), 0) << "no free display number for Xvfb";
        dir_ = pk::testing::make_temp_dir("window-clock");
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    int display() const { return display_->number(); }

    static inline pk::testing::XvfbDisplay* display_ = nullptr;
    fs::path dir_;
};

// Game 10 goes still once its flavours have popped in: the loop sleeps until the child's
// next touch. The back button then reports the whole visit, sleep included.
TEST_F(WindowClockTest, TheTimeInAStillSceneIsTheRealTimeSpentThere) {
    WindowedGame game(display(), dir_, {"--scene", "Game_10_Scene"});
    ASSERT_TRUE(game.wait_for("scene_loaded", "scene", "Game_10_Scene"));
    const double loaded = game.seconds_since_start();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    // nav_back sits 72 px from the top-left corner of a 1280 x 800 screen.
    const double pressed = game.seconds_since_start();
    game.click(72, 72);
    const auto report = game.wait_for("usage_event", "name", "Game_10_Scene", 20);
    ASSERT_TRUE(report) << "the back button reported nothing";
    const double played = (*report)["values"]["TimePlayed"].get<double>();
    // From the scene's first frame to the click, give or take the click's travel and a frame.
    EXPECT_GT(played, pressed - loaded - 1.0) << "a still scene's time stood still";
    EXPECT_LT(played, game.seconds_since_start() - loaded + 0.2);
}

// The intro loads the map after 7.5 s of its time, which are 7.5 real seconds even while
// nothing on the intro moves between its pulses.
TEST_F(WindowClockTest, TheIntrosWaitEndsAfterItsRealSeconds) {
    WindowedGame game(display(), dir_, {});
    ASSERT_TRUE(game.wait_for("scene_loaded", "scene", "IntroScene"));
    const double intro = game.seconds_since_start();
    const auto map = game.wait_for("scene_loaded", "scene", "MainScene", 30);
    ASSERT_TRUE(map) << "the intro never gave way to the map";
    const double waited = game.seconds_since_start() - intro;
    EXPECT_NEAR((*map)["t"].get<double>(), 7.5, 0.2) << "the wait fired at another game time";
    EXPECT_GT(waited, 7.3);
    EXPECT_LT(waited, 8.5) << "the wait fired late in real time";
}

// The intro pulses its buttons, so its window draws all the time it is seen. Taken off the
// screen two seconds in, it draws and steps nothing: its wait of 7.5 s for the map stops
// with it and goes on when it is back, and its sound is paused meanwhile (the trace says so).
TEST_F(WindowClockTest, AHiddenWindowStandsStillAndGoesOnWhereItWasOnItsReturn) {
    WindowedGame game(display(), dir_, {});
    ASSERT_TRUE(game.wait_for("scene_loaded", "scene", "IntroScene"));
    const double intro = game.seconds_since_start();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    game.show_window(false);
    EXPECT_TRUE(game.wait_for("hidden", "event", "hidden", 5)) << "the game never saw it go";
    const long before = game.cpu_ticks();
    constexpr int kAwaySeconds = 7;
    std::this_thread::sleep_for(std::chrono::seconds(kAwaySeconds));
    const long used = game.cpu_ticks() - before;
    EXPECT_LT(static_cast<double>(used),
              0.01 * kAwaySeconds * static_cast<double>(sysconf(_SC_CLK_TCK)))
        << used << " ticks in " << kAwaySeconds << " s out of sight";
    for (const auto& e : game.events())
        EXPECT_NE(e.value("scene", ""), "MainScene") << "the intro's wait ran on while hidden";
    game.show_window(true);
    const auto map = game.wait_for("scene_loaded", "scene", "MainScene", 30);
    ASSERT_TRUE(map) << "the intro never gave way to the map";
    EXPECT_NEAR((*map)["t"].get<double>(), 7.5, 0.2);
    EXPECT_GT(game.seconds_since_start() - intro, 7.5 + kAwaySeconds - 0.5)
        << "the time away counted as time in the intro";
    EXPECT_TRUE(game.wait_for("shown", "event", "shown", 1));
}

}  // namespace
