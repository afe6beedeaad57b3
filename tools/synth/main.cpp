// pipkin-synth: writes every sound clip and tune of the game as WAV files under the
// folder given on the command line (the build passes its generated resources folder).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/synth/catalogue.h"
#include "tools/synth/wav_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pipkin-synth <resources folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    try {
        for (const pk::synth::ClipRecipe& clip : pk::synth::catalogue()) {
            const std::filesystem::path path = root / clip.path;
            std::filesystem::create_directories(path.parent_path());
            if (!pk::synth::write_wav(path.string(), clip.render(), clip.rate)) return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pipkin-synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
