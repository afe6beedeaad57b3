// pipkin-play in a real window on an Xvfb display: the demo scene's screenshot shows each
// kind of drawing where it belongs (background, a centred picture, rotation, alpha, the
// clips of a rectangle mask and of a turned picture mask, a corner anchor, text), a
// script's screenshot shows the same frame, a real mouse click on a map button opens its
// game, the map and a game arrive with their pictures made ready, a link reaches the
// desktop's opener, and without a display the game says so in one line.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/xvfb_display.h"
#include "engine/camera.h"
#include "engine_fixture.h"
#include "hub/links.h"
#include "tests/game_run.h"

namespace {

namespace fs = std::filesystem;
using pk::testing::find_xvfb;
using pk::testing::XvfbDisplay;
const std::string kGame = PK_BINARY_DIR "/app/pipkin-play";

std::string read_all(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Rgb {
    int r, g, b;
};

// A screenshot's pixels, read back through SDL2_image.
class Png {
public:
    explicit Png(const fs::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Png() { SDL_FreeSurface(surface_); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const {
        const auto* p =
            static_cast<const unsigned char*>(surface_->pixels) + y * surface_->pitch + x * 3;
        return {p[0], p[1], p[2]};
    }
    bool same_pixels(const Png& other) const {
        if (width() != other.width() || height() != other.height()) return false;
        for (int y = 0; y < height(); ++y)
            if (std::memcmp(
                    static_cast<const char*>(surface_->pixels) + y * surface_->pitch,
                    static_cast<const char*>(other.surface_->pixels) + y * other.surface_->pitch,
                    static_cast<std::size_t>(width()) * 3) != 0)
                return false;
        return true;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string xvfb = find_xvfb();
        if (!xvfb.empty()) display_ = new XvfbDisplay(xvfb);
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        if (!display_) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_GE(display_->number(), 0) << "no free display number for Xvfb";
        dir_ = pk::testing::make_temp_dir("window");
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // Runs the game on the Xvfb display; the exit status, standard error in `err`. Under
    // the sanitizers, leak checks stay off for the windowed game: the GL driver and D-Bus
    // that SDL loads leave blocks behind at exit that are not ours (our code's leaks are
    // caught by the headless and backend tests).
    int run(const std::string& args, std::string& err, bool with_display = true,
            const std::string& more_env = "") {
        const std::string env = (with_display ? "env DISPLAY=:" + std::to_string(display_->number())
                                              : std::string("env -u DISPLAY -u WAYLAND_DISPLAY")) +
                                " LSAN_OPTIONS=detect_leaks=0 " + more_env + " ";
        const std::string cmd = env + "timeout 60 " + kGame + " --data-dir " +
                                (dir_ / "data").string() + " " + args + " 2>" +
                                (dir_ / "err.txt").string();
        const int status = std::system(cmd.c_str());
        err = read_all(dir_ / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static XvfbDisplay* display_;
    fs::path dir_;
};

XvfbDisplay* WindowTest::display_ = nullptr;

// What WindowDemo shows in a 640 x 400 window (800 units high: half a pixel per unit).
void expect_window_demo(const Png& png) {
    ASSERT_TRUE(png.ok());
    ASSERT_EQ(png.width(), 640);
    ASSERT_EQ(png.height(), 400);
    const Rgb sky{189, 232, 255}, red{232, 51, 38}, yellow{237, 251, 51}, gold{251, 185, 8};
    const Rgb half_yellow_on_sky{213, 242, 153};
    struct Probe {
        const char* what;
        int x, y;
        Rgb colour;
        int tolerance;
    };
    const Probe probes[] = {
        {"camera background, bottom-left corner", 3, 397, sky, 4},
        {"camera background, top-right corner", 636, 3, sky, 4},
        {"red circle at the centre", 320, 205, red, 30},
        {"turned square: its middle", 120, 200, yellow, 30},
        {"turned square: a corner turned onto the x axis", 155, 200, yellow, 40},
        {"turned square: where the corner was before the turn", 145, 175, sky, 4},
        {"square at half alpha over the background", 520, 200, half_yellow_on_sky, 12},
        {"star anchored to the top-left corner", 25, 25, gold, 35},
        {"circle inside the mask's band", 320, 75, red, 30},
        {"circle above the mask's band, clipped away", 320, 52, sky, 4},
        {"circle in a square mask turned 45 degrees: the middle", 120, 75, red, 30},
        {"circle in the turned square mask: towards a corner", 143, 75, red, 30},
        {"circle beside the turned square, inside the square unturned", 140, 55, sky, 4},
    };
    for (const Probe& p : probes) {
        const Rgb got = png.at(p.x, p.y);
        EXPECT_NEAR(got.r, p.colour.r, p.tolerance) << p.what;
        EXPECT_NEAR(got.g, p.colour.g, p.tolerance) << p.what;
        EXPECT_NEAR(got.b, p.colour.b, p.tolerance) << p.what;
    }
    // The caption "Pipkin Play" in the outline colour, centred 125 px below the middle.
    int ink = 0, ink_elsewhere = 0;
    for (int y = 300; y < 350; ++y)
        for (int x = 160; x < 480; ++x) {
            const Rgb c = png.at(x, y);
            const bool dark = c.r < 120 && c.g < 110 && c.b < 140;
            if (dark && x >= 220 && x < 420)
                ++ink;
            else if (dark)
                ++ink_elsewhere;
        }
    EXPECT_GT(ink, 300) << "no caption drawn";
    EXPECT_EQ(ink_elsewhere, 0) << "caption wider than its text";
}

TEST_F(WindowTest, DemoSceneScreenshotShowsEveryKindOfDrawingInPlace) {
    std::string err;
    const fs::path shot = dir_ / "demo.png";
    ASSERT_EQ(
        run("--scene WindowDemo --size 640x400 --screenshot " + shot.string() + " --at 1", err), 0)
        << err;
    EXPECT_NE(err.find("written to " + shot.string()), std::string::npos) << err;
    EXPECT_EQ(err.find("fault"), std::string::npos) << err;
    EXPECT_EQ(err.find("picture"), std::string::npos) << err;  // every picture was found and drawn
    expect_window_demo(Png(shot));
}

TEST_F(WindowTest, ScriptedRunTakesItsScreenshotsInTheWindowAndEndsWithTheScript) {
    const fs::path early = dir_ / "early.png", late = dir_ / "late.png";
    pk::testing::write_file(dir_ / "script.txt", "wait 0.5\nscreenshot " + early.string() +
                                                     "\ntap demo_centre\nwait 0.5\n"
                                                     "screenshot " +
                                                     late.string() + "\n");
    std::string err;
    ASSERT_EQ(
        run("--scene WindowDemo --size 640x400 --script " + (dir_ / "script.txt").string(), err), 0)
        << err;
    EXPECT_EQ(err.find("ignored in a headless run"), std::string::npos) << err;
    const Png first(early), second(late);
    expect_window_demo(first);
    ASSERT_TRUE(second.ok());
    EXPECT_TRUE(first.same_pixels(second))
        << "a still scene changed between two scripted screenshots";
}

// The scene that comes next is made ready while the one before plays: the map while the
// intro runs, a game once its button is pressed. The frame that shows it rasterises only
// what the scene's scripts changed as they started (the map's buttons at the first size of
// their pop-in, the round counter's toy), a sliver of a screen.
TEST_F(WindowTest, TheMapAndAGameArriveWithTheirPicturesMadeReady) {
    pk::testing::write_file(dir_ / "script.txt", "wait 8.2\ntap Game_1\nwait 2.5\n");
    std::string err;
    ASSERT_EQ(run("--size 640x400 --script " + (dir_ / "script.txt").string(), err), 0) << err;
    for (const std::string scene : {"MainScene", "Game_1_Scene"}) {
        SCOPED_TRACE(scene);
        const std::size_t at = err.find(scene + " shown with ");
        ASSERT_NE(at, std::string::npos) << err;
        const std::string line = err.substr(at, err.find('\n', at) - at);
        unsigned tiles = 0, rasterised = 0, pixels = 0;
        ASSERT_EQ(std::sscanf(line.c_str() + scene.size(),
                              " shown with %u tiles made ready before, %u rasterised for its first "
                              "frame (%u pixels)",
                              &tiles, &rasterised, &pixels),
                  3)
            << line;
        EXPECT_GT(tiles, 5u) << line;
        EXPECT_LT(pixels, 640u * 400u / 20u) << line;
    }
}

// A click from the X server itself, as a child's mouse or finger would give: the pointer
// reaches the button through SDL, the launch runs and the game's scene loads.
TEST_F(WindowTest, ARealClickOnAMapButtonOpensItsGame) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed";
    // Where Game_2 is on a 1280 x 800 screen, from a headless dump of the same scene.
    const fs::path dump = dir_ / "map.json";
    pk::testing::write_file(dir_ / "dump.txt", "wait 0.2\ndump " + dump.string() + "\n");
    const std::string headless = kGame + " --headless --scene MainScene --data-dir " +
                                 (dir_ / "data").string() + " --script " +
                                 (dir_ / "dump.txt").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(headless.c_str()), 0);
    int x = -1, y = -1;
    const auto map = nlohmann::json::parse(read_all(dump));
    for (const auto& o : map["objects"])
        if (o["name"] == "Game_2") {
            x = static_cast<int>(o["screen"][0].get<double>());
            y = static_cast<int>(o["screen"][1].get<double>());
        }
    ASSERT_GE(x, 0) << "no Game_2 on the map";

    const fs::path trace = dir_ / "trace.jsonl", pid_file = dir_ / "pid";
    const std::string display = "DISPLAY=:" + std::to_string(display_->number());
    const std::string game = "env " + display + " LSAN_OPTIONS=detect_leaks=0 timeout 120 " +
                             kGame + " --scene MainScene --size 1280x800 --data-dir " +
                             (dir_ / "data").string() + " --trace " + trace.string() +
                             " 2>/dev/null & echo $! > " + pid_file.string();
    ASSERT_EQ(std::system(("sh -c '" + game + "'").c_str()), 0);
    const pid_t pid = static_cast<pid_t>(std::stol(read_all(pid_file)));
    auto wait_for = [&](const std::string& text) {
        // Generous: on a loaded two-core machine a software-rendered frame can take long.
        for (int i = 0; i < 900; ++i) {
            if (read_all(trace).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    // A click before the window's first frame can meet no window yet: on a loaded machine the
    // map is loaded a second or more before it is shown.
    ASSERT_TRUE(wait_for("first frame drawn")) << "the map never showed";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string click = "env " + display + " xdotool mousemove " + std::to_string(x) + " " +
                              std::to_string(y) + " click 1";
    EXPECT_EQ(std::system(click.c_str()), 0);
    EXPECT_TRUE(wait_for(R"("scene":"Game_2_Scene")")) << read_all(trace);
    ::kill(pid, SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// The window build hands links to the desktop (SDL_OpenURL runs xdg-open). A stand-in
// xdg-open first on PATH writes down what it was given: after the gate's sum is answered,
// the feedback button hands over exactly the feedback mail address.
TEST_F(WindowTest, TheFeedbackButtonHandsTheMailAddressToTheDesktop) {
    const fs::path bin = dir_ / "bin", opened = dir_ / "opened.txt";
    pk::testing::write_file(bin / "xdg-open",
                            "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened.string() + "'\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    pk::testing::write_file(
        dir_ / "script.txt",
        "wait 2\ntap nav_forparents\nwait 0.6\ntap nav_parental_answer_1\nwait 0.5\n"
        "tap emailSend\nwait 0.5\n");
    const fs::path trace = dir_ / "trace.jsonl";
    std::string err;
    ASSERT_EQ(run("--scene MainScene --size 1280x800 --trace " + trace.string() + " --script " +
                      (dir_ / "script.txt").string(),
                  err, true, "PATH=" + bin.string() + ":" + std::getenv("PATH")),
              0)
        << err;
    ASSERT_NE(read_all(trace).find(R"("scene":"ForParentsScene")"), std::string::npos)
        << "the gate did not open the page";
    // xdg-open runs on its own, after the game has handed the link over.
    for (int i = 0; i < 100 && !fs::exists(opened); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(read_all(opened), "mailto:" + pk::hub::Links::support_email() +
                                    "?subject=Pipkin%20Play%20-%20Feedback&body=\n");
}

// F11 from the X server's keyboard fills the display and lays the scene out for it; Escape
// gives the window back. The scripted run dumps the screen size it lays out for in between.
TEST_F(WindowTest, FElevenSwitchesFullScreenAndEscapeLeavesIt) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed";
    const fs::path script = dir_ / "script.txt";
    std::string text;
    for (const char* step : {"windowed", "full", "left"})
        text += std::string("wait 2\ndump ") + (dir_ / step).string() + ".json\n";
    pk::testing::write_file(script, text);
    const std::string display = "DISPLAY=:" + std::to_string(display_->number());
    const std::string game = "env " + display + " LSAN_OPTIONS=detect_leaks=0 timeout 60 " + kGame +
                             " --scene ForParentsScene --size 800x500 --data-dir " +
                             (dir_ / "data").string() + " --script " + script.string() +
                             " 2>/dev/null &";
    ASSERT_EQ(std::system(("sh -c '" + game + "'").c_str()), 0);
    auto screen_in = [&](const char* step) -> std::string {
        const fs::path dump = dir_ / (std::string(step) + ".json");
        for (int i = 0; i < 600 && !fs::exists(dump); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // written whole
        if (!fs::exists(dump)) return "no dump";
        return nlohmann::json::parse(read_all(dump))["screen"].dump();
    };
    auto key = [&](const char* name) {
        const std::string cmd = "env " + display +
                                " sh -c 'xdotool windowfocus --sync $(xdotool search --name "
                                "\"Pipkin Play\" | head -1) key " +
                                name + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << name;
    };
    EXPECT_EQ(screen_in("windowed"), "[800.0,500.0]");
    key("F11");
    EXPECT_EQ(screen_in("full"), "[1280.0,800.0]");  // the whole Xvfb screen
    key("Escape");
    EXPECT_EQ(screen_in("left"), "[800.0,500.0]");
}

// Whether a strip along one edge of a screenshot is all the camera's plain background, to
// the byte (as a cleared screen is, and a picture that merely fades into that colour is not):
// a band where a picture should reach the edge.
bool bare_strip(const Png& png, Rgb clear, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const Rgb c = png.at(x, y);
            if (c.r != clear.r || c.g != clear.g || c.b != clear.b) return false;
        }
    return true;
}

// The colour the scene's drawing camera clears the screen with.
Rgb clear_colour_of(const std::string& scene) {
    pk::testing::GameRun run;
    run.engine->load_scene_now(scene);
    const pk::Camera* camera = run.engine->drawing_camera();
    const pk::Colour c = camera ? camera->background : pk::Colour{0, 0, 0, 1};
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

// Every scene a child meets, in windows of the four shapes we lay out for (9:16, 4:3, 16:10,
// 21:9, each small enough for the test's display), shot by one scripted run per shape. The
// shots stay in the build folder (screens/) to be looked at; here each is checked for a band
// of the camera's plain background along any edge. The window test's own pattern,
// WindowDemo, is plain by design.
TEST_F(WindowTest, EveryScenesShotsAtFourShapesReachEveryEdge) {
    struct Moment {
        std::string scene;
        float at;  // seconds after its load: the intro camera, the pop-ins are over
    };
    std::vector<Moment> moments;
    for (const auto& entry : fs::directory_iterator(fs::path(PK_ASSETS_DIR) / "scenes")) {
        const std::string scene = entry.path().stem().string();
        if (scene == "WindowDemo") continue;
        moments.push_back({scene, scene == "Game_2_Scene" ? 8.5f : 1.5f});
    }
    const fs::path shots = fs::path(PK_BINARY_DIR) / "screens";
    fs::create_directories(shots);
    const char* const shapes[] = {"450x800", "1024x768", "1280x800", "1260x540"};
    // The four games shoot side by side for about a minute: a line every 10 s says how far.
    const fs::path started = dir_ / "started";
    pk::testing::write_file(started, "");
    std::string all = "sh -c '";
    for (const char* shape : shapes) {
        std::string script;
        for (const Moment& m : moments)
            script += "load " + m.scene + "\nwait " + std::to_string(m.at) + "\nscreenshot " +
                      (shots / (m.scene + "_" + shape + ".png")).string() + "\n";
        const fs::path file = dir_ / (std::string("script_") + shape + ".txt");
        pk::testing::write_file(file, script);
        all += "env DISPLAY=:" + std::to_string(display_->number()) +
               " LSAN_OPTIONS=detect_leaks=0 timeout 240 " + kGame + " --size " + shape +
               " --data-dir " + (dir_ / ("data_" + std::string(shape))).string() + " --script " +
               file.string() + " 2>" + (dir_ / ("err_" + std::string(shape))).string() +
               " & pids=\"$pids $!\"; ";
    }
    all +=
        "running() { for p in $pids; do kill -0 $p 2>/dev/null && return 0; done; return 1; }; "
        "while sleep 10 && running; do echo \"window test: $(find " +
        shots.string() + " -name \"*.png\" -newer " + started.string() + " | wc -l) of " +
        std::to_string(moments.size() * std::size(shapes)) + " screenshots\"; done; wait'";
    ASSERT_EQ(std::system(all.c_str()), 0);
    for (const char* shape : shapes)
        for (const Moment& m : moments) {
            const fs::path file = shots / (m.scene + "_" + shape + ".png");
            SCOPED_TRACE(file.filename().string());
            const Png png(file);
            ASSERT_TRUE(png.ok()) << read_all(dir_ / ("err_" + std::string(shape)));
            const Rgb clear = clear_colour_of(m.scene);
            const int w = png.width(), h = png.height(), dx = std::max(2, w / 100),
                      dy = std::max(2, h / 100);
            EXPECT_FALSE(bare_strip(png, clear, 0, 0, dx, h)) << "a plain band along the left edge";
            EXPECT_FALSE(bare_strip(png, clear, w - dx, 0, dx, h))
                << "a plain band along the right edge";
            EXPECT_FALSE(bare_strip(png, clear, 0, 0, w, dy)) << "a plain band along the top edge";
            EXPECT_FALSE(bare_strip(png, clear, 0, h - dy, w, dy))
                << "a plain band along the bottom edge";
        }
}

TEST_F(WindowTest, WithoutADisplayTheGameSaysSoInOneLineAndFails) {
    std::string err;
    EXPECT_EQ(run("--scene WindowDemo", err, false), 1);
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
