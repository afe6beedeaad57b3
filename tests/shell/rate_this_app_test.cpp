// The start counter "RateThisApp" across real application runs: each run is its own
// pipkin-play process on one data folder, reaching the map twice, so the count must come
// from the settings store and change at most once per run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine_fixture.h"

namespace pk::shell {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    nlohmann::json settings;
    int counter_writes = 0;
};

// Starts the game headless, waits out the intro, leaves the map for a stand-in game and
// comes back, then dumps what is stored.
RunResult run_application(const fs::path& work, const fs::path& data, int number) {
    const fs::path script = work / ("run_" + std::to_string(number) + ".txt");
    const fs::path dump = work / ("dump_" + std::to_string(number) + ".json");
    const fs::path trace = work / ("trace_" + std::to_string(number) + ".jsonl");
    pk::testing::write_file(script,
                            "wait 8\n"
                            "load MainScene\n"
                            "wait 1\n"
                            "dump " +
                                dump.string() +
                                "\n"
                                "quit\n");
    const std::string command = std::string(PK_BINARY_DIR "/app/pipkin-play") +
                                " --headless --data-dir " + data.string() + " --trace " +
                                trace.string() + " --script " + script.string() + " > " +
                                (work / "out.txt").string() + " 2>&1";
    RunResult result;
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "run " << number << " failed: " << command;
        return result;
    }
    std::ifstream dump_in(dump);
    result.settings = nlohmann::json::parse(dump_in)["settings"];
    std::ifstream trace_in(trace);
    for (std::string line; std::getline(trace_in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j.value("event", "") == "setting_written" && j.value("key", "") == "RateThisApp")
            ++result.counter_writes;
    }
    return result;
}

TEST(RateThisApp, CountsTheFirstTwoRunsThatReachTheMap) {
    const fs::path work = pk::testing::make_temp_dir("rate-this-app");
    const fs::path data = work / "data";
    const int expected[] = {1, 2, 2};
    const int expected_writes[] = {1, 1, 0};
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        const RunResult result = run_application(work, data, run);
        ASSERT_TRUE(result.settings.contains("RateThisApp"));
        EXPECT_EQ(result.settings["RateThisApp"].get<int>(), expected[run]);
        EXPECT_EQ(result.counter_writes, expected_writes[run]);
    }
    fs::remove_all(work);
}

}  // namespace
}  // namespace pk::shell
