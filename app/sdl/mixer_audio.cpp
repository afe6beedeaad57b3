// SDL2_mixer channels behind the engine's voices. Voices are numbers of our own, never
// channel numbers: a channel is reused by later sounds, and a stale voice must not stop them.
#include "app/sdl/mixer_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pk::sdl {

std::array<std::atomic<bool>, MixerAudio::kChannels> MixerAudio::finished_{};

namespace {
// Offsets this small start a looping clip from its beginning instead of building a rotated
// copy of its samples (a delayed start that came a frame late).
constexpr double kLoopOffsetIgnored = 0.05;
#if !defined(__EMSCRIPTEN__)
// Clip files larger than this (the tunes; every effect is smaller) are decoded on a thread
// of their own. The browser, without threads, has the mixer decode a clip where it is first
// played.
constexpr std::uintmax_t kDecodeAsideBytes = std::uintmax_t{128} * 1024;
#endif

// Standard error sent to /dev/null for as long as it lives.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

int mixer_volume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// Runs on the audio thread, or inside Mix_HaltChannel: it may only set a flag.
void MixerAudio::on_channel_finished(int channel) {
    if (channel >= 0 && channel < kChannels)
        finished_[static_cast<std::size_t>(channel)].store(true);
}

std::unique_ptr<AudioBackend> MixerAudio::open(const LogFn& log) {
    auto silent = [&](const std::string& why) {
        log("no audio device (" + why + "); the game plays silently");
        return make_silent_audio_backend();
    };
    std::string why;
    {
        // ALSA prints its own lines for every device it fails to open while SDL probes;
        // the one line logged here says what matters, so theirs go nowhere.
        QuietStderr quiet;
        // SDL_mixer says what failed through SDL's error (Mix_GetError is SDL_GetError). When
        // the mixer cannot open, the audio subsystem stays up until SDL_Quit: closing it now
        // would wait for SDL's device-watching thread (up to 100 ms) before the first frame.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            why = SDL_GetError();
        }
    }
    if (!why.empty()) return silent(why);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<AudioBackend>(new MixerAudio(frequency, format, channels, log));
}

MixerAudio::MixerAudio(int frequency, unsigned short format, int channels, LogFn log)
    : frequency_(frequency),
      frame_bytes_(SDL_AUDIO_BITSIZE(format) / 8 * channels),
      format_(format),
      device_channels_(channels),
      log_(std::move(log)) {
    Mix_AllocateChannels(kChannels);
    for (auto& f : finished_) f.store(false);
    Mix_ChannelFinished(&MixerAudio::on_channel_finished);
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    for (int c = 0; c < kChannels; ++c) release(c);
    for (auto& [file, clip] : clips_) {
        if (clip.decoding.valid()) clip.decoding.wait();
        if (clip.chunk) Mix_FreeChunk(clip.chunk);  // a quick-loaded chunk frees only itself
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::release(int c) {
    Channel& ch = channels_[static_cast<std::size_t>(c)];
    if (ch.view) Mix_FreeChunk(ch.view);  // a quick-loaded view frees only itself, never the clip
    ch = Channel{};
}

void MixerAudio::reap() {
    for (int c = 0; c < kChannels; ++c)
        if (finished_[static_cast<std::size_t>(c)].exchange(false)) release(c);
}

int MixerAudio::busy_channels() {
    reap();
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                          [](const Channel& c) { return c.voice != 0; }));
}

int MixerAudio::channel_of(Voice v) {
    if (v == 0) return -1;
    reap();
    for (int c = 0; c < kChannels; ++c)
        if (channels_[static_cast<std::size_t>(c)].voice == v) return c;
    return -1;
}

Mix_Chunk* MixerAudio::clip(const std::string& file, bool& decoding) {
    decoding = false;
    auto it = clips_.find(file);
    if (it != clips_.end()) {
        Clip& clip = it->second;
        if (clip.decoding.valid()) {
            if (clip.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                decoding = true;
                return nullptr;
            }
            finish_decoding(file, clip);
        }
        return clip.chunk;
    }
    Clip& clip = clips_[file];
#if defined(__EMSCRIPTEN__)
    clip.chunk = Mix_LoadWAV(file.c_str());
    if (!clip.chunk) log_("sound " + file + " cannot be played: " + Mix_GetError());
#else
    const DeviceFormat device{frequency_, format_, device_channels_};
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (!error && bytes > kDecodeAsideBytes) {
        clip.decoding =
            std::async(std::launch::async, [file, device] { return decode_clip(file, device); });
        decoding = true;
        return nullptr;
    }
    adopt(file, clip, decode_clip(file, device));
#endif
    return clip.chunk;
}

void MixerAudio::finish_decoding(const std::string& file, Clip& clip) {
    adopt(file, clip, clip.decoding.get());
}

void MixerAudio::adopt(const std::string& file, Clip& clip, DecodedClip decoded) {
    if (decoded.samples.empty()) {
        log_("sound " + file +
             " cannot be played: " + (decoded.error.empty() ? "no samples" : decoded.error));
        return;
    }
    clip.samples = std::move(decoded.samples);
    clip.chunk = Mix_QuickLoad_RAW(clip.samples.data(), static_cast<Uint32>(clip.samples.size()));
    if (!clip.chunk) log_("sound " + file + " cannot be played: " + Mix_GetError());
}

AudioBackend::Voice MixerAudio::start(const std::string& clip_file, float volume, bool loop,
                                      double offset) {
    bool decoding = false;
    Mix_Chunk* chunk = clip(clip_file, decoding);
    if (!chunk && !decoding) return 0;
    reap();
    int c = 0;
    while (c < kChannels && channels_[static_cast<std::size_t>(c)].voice != 0) ++c;
    if (c == kChannels) return 0;  // every channel busy: this sound is not heard
    Channel& ch = channels_[static_cast<std::size_t>(c)];
    ch.voice = next_voice_;
    next_voice_ = next_voice_ == 0x7fffffff ? 1 : next_voice_ + 1;
    if (decoding) {
        // The channel is held for the voice; update() begins it once the samples are there.
        ch.waiting_for = clip_file;
        ch.volume = volume;
        ch.loop = loop;
        ch.offset = offset;
        return ch.voice;
    }
    if (!begin(c, chunk, volume, loop, offset)) return 0;
    return ch.voice;
}

void MixerAudio::decode_now(const std::string& clip_file) {
    bool decoding = false;
    clip(clip_file, decoding);
    if (decoding) finish_decoding(clip_file, clips_[clip_file]);
}

bool MixerAudio::decoding() const {
    return std::any_of(channels_.begin(), channels_.end(),
                       [](const Channel& c) { return !c.waiting_for.empty(); });
}

void MixerAudio::update() {
    for (int c = 0; c < kChannels; ++c) {
        Channel& ch = channels_[static_cast<std::size_t>(c)];
        if (ch.voice == 0 || ch.waiting_for.empty()) continue;
        bool decoding = false;
        Mix_Chunk* chunk = clip(ch.waiting_for, decoding);
        if (decoding) continue;
        ch.waiting_for.clear();
        if (!chunk || !begin(c, chunk, ch.volume, ch.loop, ch.offset)) release(c);
    }
}

bool MixerAudio::begin(int c, Mix_Chunk* chunk, float volume, bool loop, double offset) {
    Channel& ch = channels_[static_cast<std::size_t>(c)];
    Mix_Chunk* play = chunk;
    const Uint32 frames = chunk->alen / static_cast<Uint32>(frame_bytes_);
    Uint32 skip = offset > 0 ? static_cast<Uint32>(offset * frequency_) : 0;
    if (loop && offset < kLoopOffsetIgnored) skip = 0;
    if (frames > 0) skip %= frames;
    if (skip > 0) {
        const Uint32 at = skip * static_cast<Uint32>(frame_bytes_);
        if (!loop) {
            // A view into the clip's own samples from the offset on.
            ch.view = Mix_QuickLoad_RAW(chunk->abuf + at, chunk->alen - at);
        } else {
            // Looping from an offset: the samples rotated so that every loop runs from the
            // offset to the end and on through the beginning again.
            ch.owned.reset(new unsigned char[chunk->alen]);
            std::memcpy(ch.owned.get(), chunk->abuf + at, chunk->alen - at);
            std::memcpy(ch.owned.get() + (chunk->alen - at), chunk->abuf, at);
            ch.view = Mix_QuickLoad_RAW(ch.owned.get(), chunk->alen);
        }
        if (ch.view) play = ch.view;
    }
    finished_[static_cast<std::size_t>(c)].store(false);
    Mix_Volume(c, mixer_volume(volume));
    if (Mix_PlayChannel(c, play, loop ? -1 : 0) < 0) {
        release(c);
        finished_[static_cast<std::size_t>(c)].store(false);
        return false;
    }
    if (all_paused_ || ch.paused) Mix_Pause(c);
    return true;
}

void MixerAudio::set_volume(Voice v, float volume) {
    if (const int c = channel_of(v); c >= 0) {
        channels_[static_cast<std::size_t>(c)].volume = volume;
        Mix_Volume(c, mixer_volume(volume));
    }
}

void MixerAudio::pause(Voice v) {
    if (const int c = channel_of(v); c >= 0) {
        channels_[static_cast<std::size_t>(c)].paused = true;
        Mix_Pause(c);
    }
}

void MixerAudio::resume(Voice v) {
    if (const int c = channel_of(v); c >= 0) {
        channels_[static_cast<std::size_t>(c)].paused = false;
        if (!all_paused_) Mix_Resume(c);
    }
}

void MixerAudio::stop(Voice v) {
    if (const int c = channel_of(v); c >= 0) {
        Mix_HaltChannel(c);  // calls the finished hook at once, which only sets the flag
        finished_[static_cast<std::size_t>(c)].store(false);
        release(c);
    }
}

void MixerAudio::pause_all(bool paused) {
    all_paused_ = paused;
    reap();
    for (int c = 0; c < kChannels; ++c) {
        const Channel& ch = channels_[static_cast<std::size_t>(c)];
        if (ch.voice == 0) continue;
        if (paused)
            Mix_Pause(c);
        else if (!ch.paused)
            Mix_Resume(c);  // a voice paused by its player stays paused
    }
}

}  // namespace pk::sdl
