// Sound players on objects, and the backend that makes them heard. The player's state is
// exact without any sound device: a clip plays for the length its WAV file says.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace pk {

// What a sound is to the listener: each kind can be switched off on its own.
enum class SoundKind { Effect, Music };

// The device side. The headless backend plays nothing; the SDL_mixer backend plays.
class AudioBackend {
public:
    using Voice = int;  // 0 is no voice
    virtual ~AudioBackend() = default;
    // Starts `clip_file` (a WAV path) at `offset_seconds` into it; returns a voice or 0.
    virtual Voice start(const std::string& clip_file, float volume, bool loop,
                        double offset_seconds) = 0;
    virtual void set_volume(Voice v, float volume) = 0;
    virtual void pause(Voice v) = 0;
    virtual void resume(Voice v) = 0;
    virtual void stop(Voice v) = 0;
    // Whole-game pause, e.g. while a link opens another app.
    virtual void pause_all(bool paused) { (void)paused; }
    // Once a frame: what the device prepared since the last frame may begin.
    virtual void update() {}
};

std::unique_ptr<AudioBackend> make_silent_audio_backend();

// One main voice (play, pause, resume, stop, is_playing) plus any number of one-shots that
// play to their end on their own. Destroying the object or ending its scene stops them all.
class SoundPlayer : public Component {
    PK_COMPONENT(SoundPlayer)
public:
    std::string clip;  // resource path: "sounds/fx_pop_1"
    float volume = 1;  // also followed when set directly; set_volume tells the device at once
    bool loop = false;
    bool play_on_start = true;
    bool music = false;  // a tune, heard while music is; otherwise a sound effect

    void play();                       // from the start (restarts a playing clip)
    void play_delayed(float seconds);  // play() after a delay
    void play_one_shot(const std::string& clip_path, float volume_scale);
    void pause();  // play() then resumes where it stopped
    void stop();
    bool is_playing() const;
    // A delayed start is still to come (the frame loop must keep running for it).
    bool waiting_to_start() const { return pending_start_ >= 0; }
    void set_volume(float v);

    void on_start() override;
    void on_attach() override;
    void on_detach() override;

    // Engine side, once per frame: pending delayed starts, clip ends.
    void update(double now);

private:
    enum class State { Stopped, Playing, Paused };
    struct OneShot {
        AudioBackend::Voice voice;
        double ends_at;
    };
    // Looks the clip up again only when the field changed; false when it is missing.
    bool resolve_clip();
    SoundKind kind() const { return music ? SoundKind::Music : SoundKind::Effect; }
    // What the device plays at: the volume, or silence while this kind is switched off.
    float heard_volume() const;
    void start_at(double offset);
    void release_voice();

    State state_ = State::Stopped;
    double started_at_ = 0;     // game time when the current run began (minus the resumed offset)
    double paused_offset_ = 0;  // seconds into the clip where a pause stopped
    double length_ = 0;
    double pending_start_ = -1;  // game time of a delayed start, or -1
    bool looping_ = false;       // the loop flag the current run started with
    AudioBackend::Voice voice_ = 0;
    float voice_volume_ = 0;  // what the device was last told for voice_
    std::string resolved_clip_, file_;
    bool resolved_ = false, clip_found_ = false;
    std::vector<OneShot> one_shots_;
};

// A player added by code, for `clip` or for one-shots alone: unlike one laid out in a scene
// file, it never starts by itself, only when told.
SoundPlayer& add_idle_player(SceneObject& obj, std::string clip = {});

// A one-off sound at a world point at a volume (the point does not change the sound).
void play_sound_at(Engine& engine, const std::string& clip_path, Vec3 point, float volume);

}  // namespace pk
