// The sound device side of the engine's sound players, on SDL2_mixer: one channel per
// voice out of 32 (a burst of pops never takes the music's channel), clips decoded once
// and kept by file. A long clip (a tune) is decoded on a thread of its own: its voice holds
// its channel at once and sounds a few frames later, when the samples are there, so that
// neither a frame nor the sounds already playing wait for it. Without an audio device the
// game goes on silently.
#pragma once

#include <array>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/sdl/clip_decoder.h"
#include "app/sdl/picture_cache.h"
#include "engine/sound_player.h"

struct Mix_Chunk;

namespace pk::sdl {

class MixerAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the device (44.1 kHz); when there is none, returns the engine's silent backend
    // and says so once through `log`.
    static std::unique_ptr<AudioBackend> open(const LogFn& log);
    ~MixerAudio() override;

    Voice start(const std::string& clip_file, float volume, bool loop,
                double offset_seconds) override;
    void set_volume(Voice v, float volume) override;
    void pause(Voice v) override;
    void resume(Voice v) override;
    void stop(Voice v) override;
    void pause_all(bool paused) override;
    // Voices whose clip has been decoded since start begin to sound.
    void update() override;

    // Voices still sounding or paused (finished channels are noticed here, not on the audio
    // thread).
    int busy_channels();
    // True while some voice waits for its clip to be decoded.
    bool decoding() const;
    // Decodes `clip_file` now, before anything plays it.
    void decode_now(const std::string& clip_file);

private:
    struct Channel {
        Voice voice = 0;            // 0: free
        Mix_Chunk* view = nullptr;  // a chunk made for this play (an offset start), freed after it
        std::unique_ptr<unsigned char[]>
            owned;  // the view's samples when it could not point into the clip
        bool paused = false;
        // A voice whose clip is still being decoded: what its play was asked to be.
        std::string waiting_for;
        float volume = 1;
        bool loop = false;
        double offset = 0;
    };
    struct Clip {
        Mix_Chunk* chunk = nullptr;         // null while decoding, or when it cannot be played
        std::vector<std::uint8_t> samples;  // the chunk's samples, owned here
        std::future<DecodedClip> decoding;
    };
    MixerAudio(int frequency, unsigned short format, int channels, LogFn log);
    // Frees the channels whose play ended, as told by the finished flags.
    void reap();
    void release(int channel);
    int channel_of(Voice v);
    // The clip's chunk; null while it is being decoded or when it cannot be played
    // (`decoding` tells which).
    Mix_Chunk* clip(const std::string& file, bool& decoding);
    void finish_decoding(const std::string& file, Clip& clip);
    // Makes the clip's chunk of what was decoded (the chunk plays the clip's own samples).
    void adopt(const std::string& file, Clip& clip, DecodedClip decoded);
    // Plays `chunk` on channel `c`, which holds voice `ch.voice`; false when the mixer refused.
    bool begin(int c, Mix_Chunk* chunk, float volume, bool loop, double offset);

    static void on_channel_finished(int channel);
    static std::array<std::atomic<bool>, kChannels> finished_;

    int frequency_, frame_bytes_;
    // What a clip is decoded into (the browser has the mixer decode instead).
    [[maybe_unused]] unsigned short format_;
    [[maybe_unused]] int device_channels_;
    LogFn log_;
    std::array<Channel, kChannels> channels_{};
    std::map<std::string, Clip> clips_;  // a failed clip stays, chunkless: not tried again
    Voice next_voice_ = 1;
    bool all_paused_ = false;
};

}  // namespace pk::sdl
