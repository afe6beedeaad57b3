// Checks the clips pipkin-synth wrote for the build as a player would meet them: the WAV
// masters' format, length, loudness, clean starts and ends and seamless music loops; the
// shipped Ogg files decoded by the game's mixer against their masters (length, level,
// spectrum, loops); and the same bytes on every run of the synthesiser.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/resources.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGenerated = fs::path(PK_GENERATED_ASSETS_DIR) / "resources";
const fs::path kMasters = PK_SOUND_MASTERS_DIR;
const fs::path kSynth = fs::path(PK_BINARY_DIR) / "tools" / "pipkin-synth";

struct Clip {
    const char* path;  // resource path, as the scenes name it
    int rate;
    double min_seconds, max_seconds;
    bool music;
};

// Effects stay within 50-800 ms except the clock run and the cheer, which accompany a
// whole animation; the tunes loop for 30 to 60 s.
const Clip kClips[] = {
    {"sounds/fx_pop_1", 44100, 0.05, 0.8, false},
    {"sounds/fx_pop_3", 44100, 0.05, 0.8, false},
    {"sounds/fx_magic_1", 44100, 0.05, 0.8, false},
    {"sounds/fx_magic_2", 44100, 0.05, 0.8, false},
    {"sounds/fx_magic_5", 44100, 0.05, 0.8, false},
    {"sounds/fx_click_1", 44100, 0.05, 0.8, false},
    {"sounds/fx_ping", 44100, 0.05, 0.8, false},
    {"sounds/fx_squeeze_toy", 44100, 0.05, 0.8, false},
    {"sounds/fx_pinch", 44100, 0.05, 0.8, false},
    {"sounds/fx_shaker", 44100, 0.05, 0.8, false},
    {"sounds/fx_clock_long", 44100, 2.5, 3.5, false},
    {"sounds/kids", 44100, 1.5, 2.5, false},
    {"sounds/fx_drag", 44100, 0.5, 0.8, false},
    {"music/map_music", 22050, 30.0, 60.0, true},
    {"music/game_music", 22050, 30.0, 60.0, true},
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
    const Wav wav = read_wav(kMasters / (std::string(clip.path) + ".wav"));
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

TEST(Synth, EveryMasterHasItsFormatLengthLevelAndCleanEdges) {
    for (const Clip& clip : kClips) check_clip(clip);
}

// The build must not depend on when or where it runs: a second run writes exactly the
// files of the first, byte for byte, and no file the game does not know; a WAV an older
// build left among the shipped clips is gone.
TEST(Synth, ASecondRunWritesTheSameBytes) {
    std::string pattern = (fs::temp_directory_path() / "pipkin-synth-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path again = pattern;
    fs::create_directories(again / "resources/sounds");
    std::ofstream(again / "resources/sounds/fx_pop_1.wav") << "left by an older build";
    const std::string command = "\"" + kSynth.string() + "\" \"" + (again / "resources").string() +
                                "\" \"" + (again / "masters").string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::set<std::string> expected, written;
    for (const Clip& clip : kClips) {
        expected.insert("resources/" + std::string(clip.path) + ".ogg");
        expected.insert("masters/" + std::string(clip.path) + ".wav");
    }
    for (const auto& entry : fs::recursive_directory_iterator(again)) {
        if (entry.is_regular_file())
            written.insert(fs::relative(entry.path(), again).generic_string());
    }
    EXPECT_EQ(written, expected);

    for (const Clip& clip : kClips) {
        SCOPED_TRACE(clip.path);
        for (const auto& [built, rerun] :
             {std::pair{kGenerated / (std::string(clip.path) + ".ogg"),
                        again / "resources" / (std::string(clip.path) + ".ogg")},
              std::pair{kMasters / (std::string(clip.path) + ".wav"),
                        again / "masters" / (std::string(clip.path) + ".wav")}}) {
            const std::vector<unsigned char> first = read_bytes(built);
            EXPECT_FALSE(first.empty()) << built;
            EXPECT_TRUE(first == read_bytes(rerun))
                << "bytes differ between runs: " << built.filename();
        }
    }
    fs::remove_all(again);
}

// --- The shipped Ogg files as the game's mixer decodes them.

// One channel of a clip as the mixer holds it (44.1 kHz, 16-bit stereo), from -1 to 1.
struct Decoded {
    std::vector<double> left;
    int clipped = 0;  // samples at full scale on either channel
};

class MixerDecodes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        opened_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                  Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        if (opened_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void SetUp() override {
        if (!opened_) GTEST_SKIP() << "no dummy audio driver: " << Mix_GetError();
    }

    static Decoded decode(const fs::path& file) {
        Decoded d;
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) {
            ADD_FAILURE() << file << ": " << Mix_GetError();
            return d;
        }
        const auto* pcm = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const std::size_t frames = chunk->alen / 4;
        d.left.reserve(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            d.left.push_back(pcm[2 * i] / 32768.0);
            for (int c = 0; c < 2; ++c) {
                const std::int16_t v = pcm[2 * i + static_cast<std::size_t>(c)];
                if (v >= 32767 || v <= -32767) ++d.clipped;
            }
        }
        Mix_FreeChunk(chunk);
        return d;
    }

    static bool opened_;
};
bool MixerDecodes::opened_ = false;

// In-place radix-2 FFT; the size is a power of two.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * M_PI / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Energy in the octave bands from 31 Hz to 16 kHz (the last takes the rest up to 22 kHz),
// in dB, averaged over Hann-windowed blocks of 4096 samples at 44.1 kHz.
constexpr int kBands = 10;
std::array<double, kBands> octave_bands(const std::vector<double>& s) {
    constexpr std::size_t kBlock = 4096;
    constexpr double kRate = 44100;
    std::array<double, kBands> energy{};
    std::vector<std::complex<double>> block(kBlock);
    for (std::size_t at = 0; at < s.size(); at += kBlock / 2) {
        for (std::size_t i = 0; i < kBlock; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / kBlock);
            block[i] = at + i < s.size() ? s[at + i] * hann : 0.0;
        }
        fft(block);
        for (std::size_t k = 1; k < kBlock / 2; ++k) {
            const double f = static_cast<double>(k) * kRate / kBlock;
            if (f < 31.25) continue;
            const int band =
                std::min(kBands - 1, static_cast<int>(std::floor(std::log2(f / 31.25))));
            energy[static_cast<std::size_t>(band)] += std::norm(block[k]);
        }
    }
    for (double& e : energy) e = 10.0 * std::log10(std::max(e, 1e-30));
    return energy;
}

// Each Ogg clip the game ships lasts exactly as long as its master, by the length the sound
// players read and by what the mixer decodes; it keeps the master's level and the balance
// of its octave bands, never clips, and a tune still loops without a seam.
TEST_F(MixerDecodes, EveryOggClipSoundsLikeItsMaster) {
    pk::Resources resources({fs::path(PK_GENERATED_ASSETS_DIR)});
    for (const Clip& clip : kClips) {
        SCOPED_TRACE(clip.path);
        const fs::path ogg = kGenerated / (std::string(clip.path) + ".ogg");
        const fs::path wav = kMasters / (std::string(clip.path) + ".wav");
        ASSERT_EQ(resources.clip_file(clip.path), ogg);

        // The players' length: the master's sample count, to the sample.
        const std::size_t master_samples = read_wav(wav).samples.size();
        const auto length = resources.clip_length(clip.path);
        ASSERT_TRUE(length.has_value());
        EXPECT_NEAR(*length * clip.rate, static_cast<double>(master_samples), 0.5);

        const Decoded original = decode(wav), encoded = decode(ogg);
        ASSERT_FALSE(original.left.empty());
        // What the mixer plays: the same number of device frames as the master gives, so a
        // loop comes round on time and the players' length is the voice's.
        EXPECT_EQ(encoded.left.size(), original.left.size());
        EXPECT_NEAR(static_cast<double>(encoded.left.size()) / 44100.0, *length, 1.0 / 44100.0);
        EXPECT_EQ(encoded.clipped, 0);

        const std::size_t n = std::min(encoded.left.size(), original.left.size());
        const double level = dbfs(peak(encoded.left, 0, n));
        EXPECT_LE(level, clip.music ? -9.0 : -3.0);
        EXPECT_NEAR(level, dbfs(peak(original.left, 0, n)), 1.0) << "peak";
        EXPECT_NEAR(dbfs(rms(encoded.left, 0, n)), dbfs(rms(original.left, 0, n)), 0.5)
            << "loudness";

        // Every band that carries the sound (within 30 dB of the strongest) keeps its level.
        const auto want = octave_bands(original.left), got = octave_bands(encoded.left);
        const double strongest = *std::max_element(want.begin(), want.end());
        for (int b = 0; b < kBands; ++b) {
            const auto i = static_cast<std::size_t>(b);
            if (want[i] < strongest - 30.0) continue;
            EXPECT_NEAR(got[i], want[i], 1.0)
                << "octave band from " << 31.25 * std::pow(2.0, b) << " Hz";
        }

        if (clip.music) {
            expect_seamless_loop(encoded.left, 44100);
        } else {
            EXPECT_LE(dbfs(peak(encoded.left, 0, samples_of(0.0001, 44100))), -30.0)
                << "first 0.1 ms";
            EXPECT_LE(dbfs(peak(encoded.left, n - samples_of(0.001, 44100), n)), -30.0)
                << "last 1 ms";
        }
    }
}

}  // namespace
