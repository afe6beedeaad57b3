// pipkin-synth: writes every sound clip and tune of the game as Ogg Vorbis files under the
// resources folder the game loads them from, and the same clips as 16-bit WAV masters under
// a second folder (the build's own reference for checking the encoding; never shipped).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/synth/catalogue.h"
#include "tools/synth/dsp.h"
#include "tools/synth/ogg_file.h"
#include "tools/synth/wav_file.h"

namespace {
// The rate the game's mixer plays at. A tune written at half of it is shipped at this rate,
// upsampled round its loop, so that the mixer never resamples it and its seam stays smooth.
constexpr int kMixerRate = 44100;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pipkin-synth <resources folder> <WAV masters folder>\n");
        return 2;
    }
    const std::filesystem::path resources = argv[1], masters = argv[2];
    try {
        for (const pk::synth::ClipRecipe& clip : pk::synth::catalogue()) {
            const std::filesystem::path ogg = resources / (std::string(clip.path) + ".ogg");
            const std::filesystem::path wav = masters / (std::string(clip.path) + ".wav");
            std::filesystem::create_directories(ogg.parent_path());
            std::filesystem::create_directories(wav.parent_path());
            const pk::synth::Samples samples = clip.render();
            if (!pk::synth::write_wav(wav.string(), samples, clip.rate)) return 1;
            const bool upsample = clip.loop && 2 * clip.rate == kMixerRate;
            if (!pk::synth::write_ogg(
                    ogg.string(), upsample ? pk::synth::upsample_loop_2x(samples) : samples,
                    upsample ? kMixerRate : clip.rate, clip.path,
                    clip.loop ? pk::synth::kMusicQuality : pk::synth::kEffectQuality)) {
                return 1;
            }
            // A WAV an older build left beside the clip would be installed and shipped too.
            std::error_code ignored;
            std::filesystem::remove(resources / (std::string(clip.path) + ".wav"), ignored);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pipkin-synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
