// The window's close and SIGTERM end the game at once, however much there is still to draw:
// here a scene of 300 pictures, each within the limits but slow to rasterise (about two
// seconds each, minutes in all), made by the test in an asset folder in front of the real
// ones. The game is told to stop while it rasterises, first at start-up (the warm start's
// thread) and then on the window's own frame. CTest's timeout for this program is what
// bounds "at once": the game that finishes its pictures first runs past it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/xvfb_display.h"
#include "engine_fixture.h"

// Last: Xlib's macros (Bool, None, Status) would rename what the headers above declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
using pk::testing::find_xvfb;
using pk::testing::XvfbDisplay;
const std::string kGame = PK_BINARY_DIR "/app/pipkin-play";
constexpr int kPictures = 300;

std::string read_all(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// 3,900 long edges crossing each other: under 8,000 numbers and 64 KB, as slow as allowed.
std::string slow_picture(unsigned seed) {
    std::string d = "M0 0";
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16 & 0x7F; };
    for (int i = 0; i < 3900; ++i)
        d += " L" + std::to_string(next() % 100) + " " + std::to_string(next() % 100);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 "
           "100'><path fill='#F13528' stroke='#3A2C4F' stroke-width='2' d='" +
           d + "Z'/></svg>";
}

void write_slow_scene(const fs::path& assets) {
    std::string sprites;
    for (int i = 0; i < kPictures; ++i) {
        pk::testing::write_file(assets / "resources" / "slow" / ("p" + std::to_string(i) + ".svg"),
                                slow_picture(static_cast<unsigned>(i + 1)));
        sprites += R"(, {"name": "p)" + std::to_string(i) + R"(", "scale": 4, "components": [)" +
                   R"({"type": "Sprite", "picture": "slow/p)" + std::to_string(i) + R"("}]})";
    }
    pk::testing::write_file(
        assets / "scenes" / "SlowPictures.json",
        R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [)"
        R"({"type": "Camera", "size": 400}]})" +
            sprites + "]}");
    pk::testing::write_file(
        assets / "scenes" / "Blank.json",
        R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [)"
        R"({"type": "Camera", "size": 400}]}]})");
}

// Asks the window of process `pid` to close, as a window manager's close button does.
bool close_window_of(int display_number, pid_t pid) {
    Display* x = XOpenDisplay((":" + std::to_string(display_number)).c_str());
    if (!x) return false;
    const Atom wm_pid = XInternAtom(x, "_NET_WM_PID", False);
    const Atom protocols = XInternAtom(x, "WM_PROTOCOLS", False);
    const Atom delete_window = XInternAtom(x, "WM_DELETE_WINDOW", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    bool sent = false;
    XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && !sent; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, children[i], wm_pid, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &left, &data) == Success &&
            data && items == 1 &&
            *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid)) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = children[i];
            e.xclient.message_type = protocols;
            e.xclient.format = 32;
            e.xclient.data.l[0] = static_cast<long>(delete_window);
            e.xclient.data.l[1] = CurrentTime;
            sent = XSendEvent(x, children[i], False, NoEventMask, &e) != 0;
        }
        if (data) XFree(data);
    }
    if (children) XFree(children);
    XFlush(x);
    XCloseDisplay(x);
    return sent;
}

struct Stop {
    const char* what;
    std::string args;    // after the executable
    std::string script;  // for --script, when there is one
    bool close;          // the window's close; otherwise SIGTERM
};

TEST(WindowQuit, ACloseOrSigtermWhilePicturesAreDrawnEndsTheGameAtOnce) {
    const std::string xvfb = find_xvfb();
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display(xvfb);
    ASSERT_GE(display.number(), 0) << "no free display number for Xvfb";
    const fs::path dir = pk::testing::make_temp_dir("window-quit");
    write_slow_scene(dir);
    const std::string later = "wait 0.5\nload SlowPictures\nwait 600\n";
    const Stop stops[] = {
        {"SIGTERM while the first scene is drawn", "--scene SlowPictures", "", false},
        {"SIGTERM while a scene the game loads is drawn", "--scene Blank", later, false},
        {"the window's close while a scene the game loads is drawn", "--scene Blank", later, true},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.what);
        const fs::path trace = dir / "trace.jsonl", err = dir / "err.txt", script = dir / "s.txt";
        fs::remove(trace);
        pk::testing::write_file(script, stop.script);
        const std::string roots =
            dir.string() + ":" + PK_ASSETS_DIR + ":" + PK_GENERATED_ASSETS_DIR;
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", (":" + std::to_string(display.number())).c_str(), 1);
            setenv("PIPKIN_ASSETS", roots.c_str(), 1);
            setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
            if (!freopen(err.c_str(), "w", stderr)) _exit(126);
            std::string args = stop.args + " --size 1280x800 --data-dir " +
                               (dir / "data").string() + " --trace " + trace.string();
            if (!stop.script.empty()) args += " --script " + script.string();
            execl("/bin/sh", "sh", "-c", ("exec " + kGame + " " + args).c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // The scene is in place; its pictures are being drawn a second later.
        for (int i = 0;
             i < 1200 && read_all(trace).find(R"("scene":"SlowPictures")") == std::string::npos;
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_NE(read_all(trace).find(R"("scene":"SlowPictures")"), std::string::npos)
            << read_all(err);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (stop.close) {
            EXPECT_TRUE(close_window_of(display.number(), pid)) << "no window of the game";
        } else {
            ::kill(pid, SIGTERM);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_all(err);
        EXPECT_NE(read_all(err).find("closed while pictures were still being drawn; ended at once"),
                  std::string::npos)
            << read_all(err);
    }
    fs::remove_all(dir);
}

}  // namespace
