// The headless driver from outside: a script against the demo scene gives the dump and
// the trace, the same seed gives the same bytes, and bad scripts are refused up front.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

#include "app/headless_driver.h"
#include "engine_fixture.h"

namespace {

const std::string kGame = PK_BINARY_DIR "/app/pipkin-play";

std::string read_all(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct GameRun {
    int status;
    std::string dump, trace, err;
};

GameRun run_game(const std::filesystem::path& dir, const std::string& script,
                 const std::string& args) {
    pk::testing::write_file(dir / "script.txt", script);
    const std::string cmd = kGame + " --headless --data-dir " + (dir / "data").string() +
                            " --trace " + (dir / "trace.jsonl").string() + " --script " +
                            (dir / "script.txt").string() + " " + args + " 2>" +
                            (dir / "err.txt").string();
    const int status = std::system(cmd.c_str());
    return {WEXITSTATUS(status), read_all(dir / "dump.json"), read_all(dir / "trace.jsonl"),
            read_all(dir / "err.txt")};
}

TEST(HeadlessRun, DemoSceneDumpAndTraceAreCompleteAndRepeatable) {
    const auto dir = pk::testing::make_temp_dir("headless");
    const std::string script =
        "# press a shape, drag it, let go\nwait 0.5\npress shape_star\nmove-at 700 300\nrelease\n"
        "tap shape_circle\ndump " +
        (dir / "dump.json").string() + "\n";
    GameRun first = run_game(dir, script, "--seed 7 --scene DemoScene");
    ASSERT_EQ(first.status, 0) << first.err;
    GameRun second = run_game(dir, script, "--seed 7 --scene DemoScene");
    EXPECT_EQ(first.dump, second.dump);

    auto dump = nlohmann::json::parse(first.dump);
    EXPECT_EQ(dump["scene"], "DemoScene");
    EXPECT_GT(dump["time"].get<double>(), 0.5);
    for (const char* key : {"time_in_scene", "state", "settings", "objects"})
        EXPECT_TRUE(dump.contains(key)) << key;
    bool star_seen = false;
    for (auto& o : dump["objects"]) {
        if (o["path"] != "Canvas/shape_star") continue;
        star_seen = true;
        EXPECT_EQ(o["sprite"]["picture"], "shapes/shape_star");
        EXPECT_EQ(o["colliders"], nlohmann::json::array({"circle"}));
        // 1280x800 screen, 1 px per unit: anchored x -200 is 440 px from the left.
        EXPECT_NEAR(o["screen"][0].get<double>(), 440, 0.01);
        EXPECT_NEAR(o["screen"][1].get<double>(), 400, 0.01);
    }
    EXPECT_TRUE(star_seen);
    EXPECT_NE(first.trace.find(R"("event":"scene_loaded","scene":"DemoScene")"), std::string::npos)
        << first.trace;
    std::filesystem::remove_all(dir);
}

// `--size` shapes the headless screen as it shapes a window: a script checks the layout at
// a phone held upright the same way as at the default 1280 x 800.
TEST(HeadlessRun, SizeShapesTheHeadlessScreen) {
    const auto dir = pk::testing::make_temp_dir("headless-size");
    const std::string script = "wait 0.5\ndump " + (dir / "dump.json").string() + "\n";
    // The demo's star stands at x -200: 440 px of 1280 (a unit a pixel), and on the upright
    // screen 608 px show the design area's 1066.67 units across.
    for (const auto& [args, w, h, star_x] :
         {std::tuple{"", 1280, 800, 440.0},
          std::tuple{"--size 608x1080", 608, 1080, 304 - 200 * 608 / 1066.667}}) {
        GameRun r = run_game(dir, script, std::string("--scene DemoScene ") + args);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto dump = nlohmann::json::parse(r.dump);
        EXPECT_EQ(dump["screen"], nlohmann::json::array({w, h})) << args;
        for (auto& o : dump["objects"]) {
            if (o["path"] == "Canvas/shape_star") {
                EXPECT_NEAR(o["screen"][0].get<double>(), star_x, 0.5) << args;
            }
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, BadScriptLinesAreRefusedWithTheirNumberBeforeAnythingRuns) {
    const auto dir = pk::testing::make_temp_dir("headless-bad");
    GameRun r = run_game(dir, "wait 1\nload DemoScene\njump 3\n", "--scene DemoScene");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_EQ(r.trace.find("scene_loaded"), std::string::npos);  // nothing ran
    std::filesystem::remove_all(dir);
}

// The README's example, run as written from the source folder (its /tmp paths moved into a
// folder of the test's own, and ./run.sh, which builds the release game and hands it the
// arguments, standing for this build of the same game): it opens Game 2 and says nothing
// on the way that would puzzle a reader.
TEST(HeadlessRun, TheReadmesExampleRunsAsWritten) {
    std::string command;
    std::istringstream readme(read_all(PK_SOURCE_DIR "/README.md"));
    for (std::string line; std::getline(readme, line);) {
        if (line.find(" --headless ") != std::string::npos && line.rfind("    ", 0) == 0) {
            command = line;
        }
    }
    ASSERT_FALSE(command.empty()) << "no headless example in the README";
    const auto dir = pk::testing::make_temp_dir("readme");
    std::istringstream words(command);
    std::string run = "cd " PK_SOURCE_DIR " &&", word, script;
    for (std::string previous; words >> word; previous = word) {
        if (word == "./run.sh") {
            word = kGame;
        } else if (word.rfind("/tmp/", 0) == 0) {
            word = (dir / word.substr(5)).string();
        }
        if (previous == "--script") {
            script = word;
        }
        run += " " + word;
    }
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(PK_SOURCE_DIR) / script)) << script;
    ASSERT_EQ(std::system((run + " 2>" + (dir / "err.txt").string()).c_str()), 0)
        << read_all(dir / "err.txt");
    EXPECT_EQ(read_all(dir / "err.txt"), "");
    EXPECT_NE(read_all(dir / "t.jsonl").find(R"("scene":"Game_2_Scene")"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(ScriptLines, ParseEveryCommandAndRefuseBadOnes) {
    using K = pk::app::ScriptCommand::Kind;
    struct Good {
        const char* line;
        K kind;
        int finger;
    };
    const Good good[] = {{"wait 1.5", K::Wait, 0},
                         {"press Main Camera", K::Press, 0},
                         {"press-at 10 20", K::PressAt, 0},
                         {"move shape_star", K::Move, 0},
                         {"move-at 1 2", K::MoveAt, 0},
                         {"release", K::Release, 0},
                         {"release-at 3 4", K::ReleaseAt, 0},
                         {"tap Game_2", K::Tap, 0},
                         {"load MainScene", K::Load, 0},
                         {"dump -", K::Dump, 0},
                         {"quit", K::Quit, 0},
                         {"finger 2 press-at 10 20", K::PressAt, 2},
                         {"finger 1 move-at 1 2", K::MoveAt, 1},
                         {"finger 9 release", K::Release, 9},
                         {"finger 3 tap Game_2", K::Tap, 3},
                         {"finger 0 press Main Camera", K::Press, 0}};
    for (const Good& g : good) {
        auto c = pk::app::parse_script_line(g.line, 1);
        ASSERT_TRUE(c) << g.line;
        EXPECT_EQ(c->kind, g.kind) << g.line;
        EXPECT_EQ(c->finger, g.finger) << g.line;
    }
    EXPECT_EQ(pk::app::parse_script_line("press Main Camera", 1)->text, "Main Camera");
    EXPECT_EQ(pk::app::parse_script_line("finger 4 press Main Camera", 1)->text, "Main Camera");
    EXPECT_FALSE(pk::app::parse_script_line("  # a comment", 1));
    EXPECT_FALSE(pk::app::parse_script_line("", 1));
    for (const char* bad :
         {"wait", "wait soon", "wait -1", "press", "press-at 1", "press-at a b", "release now",
          "fly", "finger", "finger two press-at 1 2", "finger 10 release", "finger -1 release",
          "finger 1", "finger 1 wait 2", "finger 1 load MainScene", "release-at 1"})
        EXPECT_THROW(pk::app::parse_script_line(bad, 4), std::invalid_argument) << bad;
}

}  // namespace
