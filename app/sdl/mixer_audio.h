// The sound device side of the engine's sound players, on SDL2_mixer: one channel per
// voice out of 32 (a burst of pops never takes the music's channel), clips decoded once
// and kept by file. Without an audio device the game goes on silently.
#pragma once

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>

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

    Voice start(const std::string& clip_file, float volume, bool loop, double offset_seconds) override;
    void set_volume(Voice v, float volume) override;
    void pause(Voice v) override;
    void resume(Voice v) override;
    void stop(Voice v) override;
    void pause_all(bool paused) override;

    // Voices still sounding or paused (finished channels are noticed here, not on the audio thread).
    int busy_channels();

private:
    struct Channel {
        Voice voice = 0;             // 0: free
        Mix_Chunk* view = nullptr;   // a chunk made for this play (an offset start), freed after it
        std::unique_ptr<unsigned char[]> owned;  // the view's samples when it could not point into the clip
        bool paused = false;
    };
    MixerAudio(int frequency, unsigned short format, int channels, LogFn log);
    // Frees the channels whose play ended, as told by the finished flags.
    void reap();
    void release(int channel);
    int channel_of(Voice v);
    Mix_Chunk* clip(const std::string& file);

    static void on_channel_finished(int channel);
    static std::array<std::atomic<bool>, kChannels> finished_;

    int frequency_, frame_bytes_;
    LogFn log_;
    std::array<Channel, kChannels> channels_{};
    std::map<std::string, Mix_Chunk*> clips_;  // null: failed once, not tried again
    Voice next_voice_ = 1;
    bool all_paused_ = false;
};

}  // namespace pk::sdl
