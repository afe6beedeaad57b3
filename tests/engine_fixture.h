// Small helpers for engine tests: an engine on a temporary asset folder, scene text
// written into it, and frames stepped at 60 per second.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine_host.h"

namespace pk::testing {

// Gives a test its own asset folder and an engine that reads from it. EngineFixture makes the
// folder, then the engine over it, and a test writes scenes or resources there before loading them
// by name. Process id and counter keep folder names apart between processes and within one.
// Whoever calls make_temp_dir directly must delete the folder, as the fixture does for its own.
inline std::filesystem::path make_temp_dir(const std::string& tag) {
    static std::atomic<int> counter{0};
    auto dir =
        std::filesystem::temp_directory_path() /
        ("pipkin-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left a folder of this name behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "resources");
    return dir;
}

inline void write_file(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

struct EngineFixture {
    std::filesystem::path assets = make_temp_dir("assets");
    std::unique_ptr<EngineHost> engine;

    explicit EngineFixture(std::uint64_t seed = 1) {
        EngineConfig config;
        // The test's folder comes first, ahead of the real and generated assets.
        config.asset_roots = {assets, PK_ASSETS_DIR, PK_GENERATED_ASSETS_DIR};
        config.seed = seed;
        config.echo_log = false;
        engine = std::make_unique<EngineHost>(std::move(config));
    }
    ~EngineFixture() {
        // The engine goes before the folder it was given as an asset root.
        engine.reset();
        std::filesystem::remove_all(assets);
    }
    void scene(const std::string& name, const std::string& json) {
        write_file(assets / "scenes" / (name + ".json"), json);
    }
    void resource(const std::string& path, const std::string& json) {
        write_file(assets / "resources" / (path + ".json"), json);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step(1.0 / 60.0);
    }
    // Steps until the game time reaches `seconds` (frames run at k/60).
    void until(double seconds) {
        while (engine->time() + 1e-9 < seconds) engine->step(1.0 / 60.0);
    }
    int faults() const {
        int n = 0;
        // Matches the trace's exact text, so it relies on lines being written without spaces
        // around the colon.
        for (auto& l : engine->trace().lines())
            if (l.find("\"event\":\"fault\"") != std::string::npos) ++n;
        return n;
    }
};

}  // namespace pk::testing
