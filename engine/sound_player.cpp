// Placeholder sound players: described fields only.
#include "engine/sound_player.h"

#include "engine/engine.h"

namespace pk {

const TypeInfo& SoundPlayer::describe() {
    static const TypeInfo info = pk::describe<SoundPlayer>("SoundPlayer")
                                     .field("clip", &SoundPlayer::clip)
                                     .field("volume", &SoundPlayer::volume)
                                     .field("loop", &SoundPlayer::loop)
                                     .field("play_on_start", &SoundPlayer::play_on_start)
                                     .method("Play", &SoundPlayer::play)
                                     .build();
    return info;
}

void SoundPlayer::play() {}
void SoundPlayer::play_delayed(float) {}
void SoundPlayer::play_one_shot(const std::string&, float) {}
void SoundPlayer::pause() {}
void SoundPlayer::stop() {}
bool SoundPlayer::is_playing() const { return false; }
void SoundPlayer::set_volume(float v) { volume = v; }
void SoundPlayer::on_start() {}
void SoundPlayer::on_attach() {}
void SoundPlayer::on_detach() {}
void SoundPlayer::update(double) {}
void SoundPlayer::start_at(double) {}

namespace {
class SilentAudio : public AudioBackend {
public:
    Voice start(const std::string&, float, bool, double) override { return 0; }
    void set_volume(Voice, float) override {}
    void pause(Voice) override {}
    void resume(Voice) override {}
    void stop(Voice) override {}
};
}  // namespace

std::unique_ptr<AudioBackend> make_silent_audio_backend() { return std::make_unique<SilentAudio>(); }

void play_sound_at(Engine&, const std::string&, Vec3, float) {}

}  // namespace pk
