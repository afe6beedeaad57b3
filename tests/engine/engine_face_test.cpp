// The engine's face as the build enforces it: each engine header is compiled on its own with
// the very command line that compiles the game library, as a game file would include it. The
// headers of the face compile (the face is closed under its own includes); every other engine
// header is not found, so the build refuses a game file that reaches for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Compile {
    std::string directory;
    std::string command;  // without its source and object file
};

// How the build compiles a file of the game library.
Compile game_library_command() {
    std::ifstream in(fs::path(PK_BINARY_DIR) / "compile_commands.json");
    const auto commands = nlohmann::json::parse(in);
    for (const auto& c : commands) {
        const std::string file = c.at("file");
        if (file != (fs::path(PK_SOURCE_DIR) / "games" / "register.cpp").string()) continue;
        std::string command = c.at("command");
        command = std::regex_replace(command, std::regex(R"( -o \S+| -c \S+)"), "");
        return {c.at("directory"), command};
    }
    ADD_FAILURE() << "no command compiles games/register.cpp";
    return {};
}

struct Outcome {
    bool compiled;
    std::string output;
};

Outcome compile_include(const Compile& how, const fs::path& probe, const std::string& header) {
    std::ofstream(probe) << "#include \"engine/" << header << "\"\n";
    const std::string line = "cd '" + how.directory + "' && " + how.command + " -fsyntax-only '" +
                             probe.string() + "' 2>&1";
    Outcome out{false, {}};
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.output.append(buffer, n);
    out.compiled = pclose(pipe) == 0;
    return out;
}

std::set<std::string> headers_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".h") names.insert(entry.path().filename().string());
    return names;
}

TEST(EngineFace, GameCodeCompilesWithTheFaceAloneAndNeverFindsAnotherEngineHeader) {
    const Compile how = game_library_command();
    ASSERT_FALSE(how.command.empty());
    const std::set<std::string> face = headers_in(fs::path(PK_BINARY_DIR) / "engine_face/engine");
    const std::set<std::string> all = headers_in(fs::path(PK_SOURCE_DIR) / "engine");
    // The face is a choice among the engine's headers, not all of them.
    ASSERT_FALSE(face.empty());
    ASSERT_LT(face.size(), all.size());
    for (const auto& h : face)
        EXPECT_TRUE(all.count(h)) << h << " is in the face but not in engine/";

    const fs::path probes = fs::path(PK_BINARY_DIR) / "engine_face_probes";
    fs::create_directories(probes);
    const std::vector<std::string> headers(all.begin(), all.end());
    // A few compilers at a time: the machine is shared with other builds.
    constexpr std::size_t kAtOnce = 4;
    for (std::size_t first = 0; first < headers.size(); first += kAtOnce) {
        std::vector<std::pair<std::string, std::future<Outcome>>> running;
        for (std::size_t i = first; i < std::min(first + kAtOnce, headers.size()); ++i) {
            const std::string& h = headers[i];
            running.emplace_back(h, std::async(std::launch::async, compile_include, how,
                                               probes / (fs::path(h).stem().string() + ".cpp"), h));
        }
        for (auto& [h, outcome] : running) {
            const Outcome o = outcome.get();
            if (face.count(h)) {
                EXPECT_TRUE(o.compiled)
                    << "engine/" << h << " of the face does not compile alone:\n"
                    << o.output;
            } else {
                EXPECT_FALSE(o.compiled) << "game code can include the engine's own " << h;
                // Refused because it is not there, not for some fault of the header.
                EXPECT_NE(o.output.find("engine/" + h), std::string::npos) << o.output;
                EXPECT_TRUE(o.output.find("No such file") != std::string::npos ||
                            o.output.find("not found") != std::string::npos)
                    << o.output;
            }
        }
    }
}

// An include path cannot stop a file that climbs out of its folder by a relative path, so the
// game's sources name every include from a root.
TEST(EngineFace, GameSourcesNeverIncludeByClimbingOutOfTheirFolder) {
    const std::regex climbing(R"(#\s*include\s*"[^"]*\.\./)");
    for (const char* folder : {"shell", "hub", "progress", "games"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(PK_SOURCE_DIR) / folder)) {
            if (!entry.is_regular_file()) continue;
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                EXPECT_FALSE(std::regex_search(line, climbing)) << entry.path() << ":" << n;
        }
    }
}

}  // namespace
