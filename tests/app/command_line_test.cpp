// Hostile command lines and scripts, given to the real executable: each is refused with a
// clear message and exit status 2 before anything runs, or works.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/headless_driver.h"
#include "engine_fixture.h"

namespace {

// Runs the built executable once per table row through the system shell and judges it from
// outside, by its exit status and its error output. Each row gets its own temporary directory for
// its script, data and captured errors, and its placeholders are replaced by real paths both
// before the run and in the expected message. A second test calls the script parser directly to
// pin the exact limit of a wait.
const std::string kGame = PK_BINARY_DIR "/app/pipkin-play";

struct Row {
    const char* what;
    std::string args;  // after the executable; SCRIPT names the row's script file, DIR a directory
    std::string script;  // the script's text
    int status;
    const char* message;  // expected in standard error, or "" for a run that works
};

TEST(CommandLine, HostileOptionsAndScriptsAreRefusedWithStatusTwoOrWork) {
    const std::string headless = "--headless --scene DemoScene --script SCRIPT";
    const Row rows[] = {
        {"a seed past 64 bits", headless + " --seed 18446744073709551616", "quit\n", 2,
         "--seed needs a whole number from 0 to 18446744073709551615, not "
         "\"18446744073709551616\""},
        {"the largest seed", headless + " --seed 18446744073709551615", "quit\n", 0, ""},
        {"a seed of many digits", headless + " --seed 000000000000000000000000001", "quit\n", 0,
         ""},
        {"a size past an int", "--size 1e10x800", "", 2,
         "--size needs a width and height from 64 to 16384, not \"1e10\""},
        {"a size too small", "--size 1280x10", "", 2,
         "--size needs a width and height from 64 to 16384, not \"10\""},
        {"a directory as a headless script", "--headless --script DIR", "", 2,
         "the script DIR is a directory"},
        {"a directory as a window's script", "--script DIR", "", 2,
         "the script DIR is a directory"},
        {"a wait past an int of frames", headless, "wait 40000000\n", 2,
         "line 1: \"wait\" takes at most 3600 seconds"},
        {"a wait of a year", headless, "# long\nwait 35791394\n", 2,
         "line 2: \"wait\" takes at most 3600 seconds"},
        {"a byte-order mark", headless, "\xEF\xBB\xBFwait 0.5\ndump DIR/dump.json\n", 0, ""},
        // A screenshot at a time the game never reaches would never come.
        {"a screenshot at no time", "--screenshot DIR/s.png --at nan", "", 2,
         "--at needs a finite number, not \"nan\""},
        {"a screenshot at infinity", "--screenshot DIR/s.png --at inf", "", 2,
         "--at needs a finite number, not \"inf\""},
        {"a screenshot past a float", "--screenshot DIR/s.png --at 1e39", "", 2,
         "--at needs a finite number, not \"1e39\""},
        // The refusal quotes the start of what it refuses, not ten megabytes of it.
        {"a wait of ten million digits", headless, "wait " + std::string(10000000, '7') + "\n", 2,
         "line 1: \"777777777777777777777777...\" is not a number"},
        {"a command of ten million letters", headless, std::string(10000000, 'w') + "\n", 2,
         "line 1: unknown command \"wwwwwwwwwwwwwwwwwwwwwwww...\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto dir = pk::testing::make_temp_dir("command-line");
        const auto script = dir / "script.txt";
        pk::testing::write_file(script, row.script);
        auto fill = [&](std::string text) {
            // The search resumes after the inserted path, so a path that itself contains the
            // placeholder cannot make this loop run forever.
            for (auto [name, value] : {std::pair{"SCRIPT", script.string()}, {"DIR", dir.string()}})
                for (auto at = text.find(name); at != std::string::npos;
                     at = text.find(name, at + value.size()))
                    text.replace(at, std::string(name).size(), value);
            return text;
        };
        pk::testing::write_file(script, fill(row.script));
        // The empty DISPLAY keeps the rows without --headless from reaching an X display, and the
        // separate data directory keeps one row's stored settings from affecting another. Only
        // standard error is kept.
        const std::string cmd = "DISPLAY= " + kGame + " --data-dir " + (dir / "data").string() +
                                " " + fill(row.args) + " </dev/null >/dev/null 2>" +
                                (dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        std::ifstream in(dir / "err.txt");
        std::stringstream err;
        err << in.rdbuf();
        // std::system returns a wait status, from which an exit code can be read only after a
        // normal exit. A failure here ends the whole test, later rows included.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), row.status) << err.str();
        // An empty message is found in every text, so rows that should work are judged by their
        // status alone.
        EXPECT_NE(err.str().find(fill(row.message)), std::string::npos)
            << err.str().substr(0, 2000);
        // Catches a refusal that quotes its input in full, as the rows with ten million characters
        // would show.
        if (row.status == 2) {
            EXPECT_LT(err.str().size(), 2000u) << "a refusal is a short message";
        }
        // Status 0 alone would not show that the script was carried out; the dump is its second
        // line, so the file proves that reading went on past the marked first line.
        if (std::string(row.what) == "a byte-order mark") {
            EXPECT_TRUE(std::filesystem::exists(dir / "dump.json"));
        }
        std::filesystem::remove_all(dir);
    }
}

// The limit is inclusive: 3600 is accepted and 3600.5 throws. Parsing alone shows this, without
// waiting an hour.
TEST(CommandLine, AnHourIsTheLongestWait) {
    EXPECT_FLOAT_EQ(pk::app::parse_script_line("wait 3600", 1)->x, 3600);
    EXPECT_THROW(pk::app::parse_script_line("wait 3600.5", 1), std::invalid_argument);
}

}  // namespace
