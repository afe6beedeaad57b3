// What the harnesses share: an asset folder in front of the real assets, where each input
// is written as the files it stands for, and a fresh engine over it per input (the engine
// reads each file once per run, so a fresh one reads the new input).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "engine/engine_host.h"

namespace pk::fuzz {

class FuzzAssets {
public:
    FuzzAssets() {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        root_ = base / ("pipkin-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "scenes");
    }
    ~FuzzAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    FuzzAssets(const FuzzAssets&) = delete;
    FuzzAssets& operator=(const FuzzAssets&) = delete;

    void write(const std::string& relative, const std::uint8_t* data, std::size_t size) {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    void write(const std::string& relative, const std::string& text) {
        write(relative, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }

    // An input is one file, or several split at NUL bytes (no JSON text holds one): the first
    // is written as `first`, the others as the templates "Fuzz/T/1", "Fuzz/T/2", ... that it
    // may include, so that chains of templates and templates of templates are within reach.
    // The templates of the input before are gone.
    void write_input(const std::string& first, const std::uint8_t* data, std::size_t size) {
        std::error_code ec;
        std::filesystem::remove_all(root_ / "resources" / "Fuzz" / "T", ec);
        std::size_t start = 0;
        for (int part = 0; start <= size && part <= kMostTemplates; ++part) {
            const auto* nul =
                static_cast<const std::uint8_t*>(std::memchr(data + start, 0, size - start));
            const std::size_t end = nul ? static_cast<std::size_t>(nul - data) : size;
            write(part == 0 ? first : "resources/Fuzz/T/" + std::to_string(part) + ".json",
                  data + start, end - start);
            start = end + 1;
        }
    }

    std::unique_ptr<EngineHost> engine() const {
        app::reset_game_state();
        EngineConfig config;
        config.asset_roots = {root_, PK_ASSETS_DIR, PK_GENERATED_ASSETS_DIR};
        config.echo_log = false;
        auto engine = std::make_unique<EngineHost>(std::move(config));
        app::register_game_components(*engine);
        return engine;
    }

    // Plays a few frames and gathers one frame's drawing, as a window would.
    static void play(EngineHost& engine) {
        for (int i = 0; i < 3; ++i) engine.step(1.0 / 60);
        engine.draw_list();
    }

private:
    // Enough for a chain past any depth limit.
    static constexpr int kMostTemplates = 2000;
    std::filesystem::path root_;
};

inline FuzzAssets& assets() {
    static FuzzAssets folder;
    return folder;
}

}  // namespace pk::fuzz
