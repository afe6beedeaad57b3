// Checks the clips pipkin-synth wrote for the build as a player would meet them: format,
// length, loudness, clean starts and ends, seamless music loops, and the same bytes on
// every run of the synthesiser.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kGenerated = fs::path(PK_GENERATED_ASSETS_DIR) / "resources";
const fs::path kSynth = fs::path(PK_BINARY_DIR) / "tools" / "pipkin-synth";

struct Clip {
    const char* path;
    int rate;
    double min_seconds, max_seconds;
    bool music;
};

// Effects stay within 50-800 ms except the clock run and the cheer, which accompany a
// whole animation; the tunes loop for 30 to 60 s.
const Clip kClips[] = {
    {"sounds/fx_pop_1.wav", 44100, 0.05, 0.8, false},
    {"sounds/fx_pop_3.wav", 44100, 0.05, 0.8, false},
    {"sounds/fx_magic_1.wav", 44100, 0.05, 0.8, false},
    {"sounds/fx_magic_2.wav", 44100, 0.05, 0.8, false},
    {"sounds/fx_magic_5.wav", 44100, 0.05, 0.8, false},
    {"sounds/fx_click_1.wav", 44100, 0.05, 0.8, false},
    {"sounds/fx_ping.wav", 44100, 0.05, 0.8, false},
    {"sounds/fx_squeeze_toy.wav", 44100, 0.05, 0.8, false},
    {"sounds/fx_pinch.wav", 44100, 0.05, 0.8, false},
    {"sounds/fx_shaker.wav", 44100, 0.05, 0.8, false},
    {"sounds/fx_clock_long.wav", 44100, 2.5, 3.5, false},
    {"sounds/kids.wav", 44100, 1.5, 2.5, false},
    {"sounds/fx_drag.wav", 44100, 0.5, 0.8, false},
    {"music/map_music.wav", 22050, 30.0, 60.0, true},
    {"music/game_music.wav", 22050, 30.0, 60.0, true},
};

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<double> samples;  // -1 .. 1
};

std::vector<unsigned char> read_bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Walks the RIFF chunks rather than assuming a 44-byte header.
Wav read_wav(const fs::path& path) {
    const std::vector<unsigned char> b = read_bytes(path);
    Wav wav;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        ADD_FAILURE() << path << " is not a RIFF/WAVE file";
        return wav;
    }
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string tag(b.begin() + static_cast<long>(at),
                              b.begin() + static_cast<long>(at) + 4);
        const std::size_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) break;
        if (tag == "fmt ") {
            wav.format = static_cast<int>(le(b, body, 2));
            wav.channels = static_cast<int>(le(b, body + 2, 2));
            wav.rate = static_cast<int>(le(b, body + 4, 4));
            wav.bits = static_cast<int>(le(b, body + 14, 2));
        } else if (tag == "data") {
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                const auto v = static_cast<std::int16_t>(le(b, body + i, 2));
                wav.samples.push_back(v / 32768.0);
            }
        }
        at = body + size + (size & 1);
    }
    return wav;
}

double dbfs(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

double peak(const std::vector<double>& s, std::size_t from, std::size_t to) {
    double p = 0.0;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

double rms(const std::vector<double>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

std::size_t samples_of(double seconds, int rate) {
    return static_cast<std::size_t>(seconds * rate);
}

// An effect must rise from silence and die back into it: a clip that starts or stops on
// a loud sample clicks every time it is played.
void expect_clean_ends(const std::vector<double>& s, int rate) {
    const double one_lsb = 1.0 / 32768.0;
    EXPECT_LE(std::fabs(s.front()), one_lsb) << "first sample";
    EXPECT_LE(std::fabs(s.back()), one_lsb) << "last sample";
    EXPECT_LE(dbfs(peak(s, 0, samples_of(0.0001, rate))), -30.0) << "first 0.1 ms";
    EXPECT_LE(dbfs(peak(s, s.size() - samples_of(0.001, rate), s.size())), -30.0) << "last 1 ms";
}

// A loop's end must flow into its start. Seen across the seam, the waveform's step (first
// difference) and bend (second difference) stay within what the tune does anyway in the
// 20 ms either side: a note cut at the end, or missing its tail at the start, shows as a
// kink there. And the seam sits in music, not in a gap of silence.
void expect_seamless_loop(const std::vector<double>& s, int rate) {
    const std::size_t n = s.size();
    const std::size_t near = samples_of(0.02, rate);
    std::vector<double> across(s.end() - static_cast<long>(near), s.end());
    across.insert(across.end(), s.begin(), s.begin() + static_cast<long>(near));
    for (int order = 1; order <= 2; ++order) {
        for (std::size_t i = 0; i + 1 < across.size(); ++i) across[i] = across[i + 1] - across[i];
        across.pop_back();
        // After `order` differences, the values that straddle the seam start at near - order.
        const std::size_t first_seam = near - static_cast<std::size_t>(order);
        double at_seam = 0.0, elsewhere = 0.0;
        for (std::size_t i = 0; i < across.size(); ++i) {
            double& largest = i >= first_seam && i < near ? at_seam : elsewhere;
            largest = std::max(largest, std::fabs(across[i]));
        }
        EXPECT_LE(at_seam, 1.5 * elsewhere + 2.0 / 32768.0)
            << "difference of order " << order << " at the seam " << at_seam << ", nearby "
            << elsewhere;
    }

    const std::size_t window = samples_of(0.15, rate);
    const double whole = rms(s, 0, n);
    EXPECT_GE(dbfs(rms(s, n - window, n)) - dbfs(whole), -15.0) << "level before the seam";
    EXPECT_GE(dbfs(rms(s, 0, window)) - dbfs(whole), -15.0) << "level after the seam";
}

void check_clip(const Clip& clip) {
    SCOPED_TRACE(clip.path);
    const Wav wav = read_wav(kGenerated / clip.path);
    ASSERT_EQ(wav.format, 1) << "PCM";
    ASSERT_EQ(wav.channels, 1);
    ASSERT_EQ(wav.bits, 16);
    ASSERT_EQ(wav.rate, clip.rate);
    ASSERT_FALSE(wav.samples.empty());

    const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
    EXPECT_GE(seconds, clip.min_seconds);
    EXPECT_LE(seconds, clip.max_seconds);

    // Music sits well under the effects so that a pop or a sparkle is always heard over it.
    const double level = dbfs(peak(wav.samples, 0, wav.samples.size()));
    EXPECT_LE(level, clip.music ? -9.0 : -3.0);
    EXPECT_GE(level, -24.0) << "nearly silent";

    if (clip.music) {
        expect_seamless_loop(wav.samples, wav.rate);
    } else {
        expect_clean_ends(wav.samples, wav.rate);
    }
}

TEST(Synth, EveryClipHasItsFormatLengthLevelAndCleanEdges) {
    for (const Clip& clip : kClips) check_clip(clip);
}

// The build must not depend on when or where it runs: a second run writes exactly the
// files of the first, byte for byte, and no file the game does not know.
TEST(Synth, ASecondRunWritesTheSameBytes) {
    std::string pattern = (fs::temp_directory_path() / "pipkin-synth-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path again = pattern;
    const std::string command = "\"" + kSynth.string() + "\" \"" + again.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::set<std::string> expected, written;
    for (const Clip& clip : kClips) expected.insert(clip.path);
    for (const auto& entry : fs::recursive_directory_iterator(again)) {
        if (entry.is_regular_file())
            written.insert(fs::relative(entry.path(), again).generic_string());
    }
    EXPECT_EQ(written, expected);

    for (const Clip& clip : kClips) {
        SCOPED_TRACE(clip.path);
        const std::vector<unsigned char> first = read_bytes(kGenerated / clip.path);
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == read_bytes(again / clip.path)) << "bytes differ between runs";
    }
    fs::remove_all(again);
}

}  // namespace
