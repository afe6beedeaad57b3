// Sound players: their state follows game time and the clip lengths read from the clip
// files, and the backend is told every start, pause, resume, volume change and stop.
#include "engine/sound_player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/engine_host.h"
#include "engine/game_time.h"

namespace pk {

namespace {

struct Clip {
    std::string file;
    double length;
};

std::optional<Clip> find_clip(Engine& engine, const std::string& clip_path) {
    const auto length = host_of(engine).resources().clip_length(clip_path);
    const auto file = host_of(engine).resources().clip_file(clip_path);
    if (length && file) return Clip{file->string(), *length};
    host_of(engine).log_once("clip:" + clip_path,
                             "no sound clip \"" + clip_path + "\": it stays silent");
    return std::nullopt;
}

void trace_start(Engine& engine, const std::string& clip_path, float volume,
                 const std::string& object, SoundKind kind) {
    // Rounded so that a volume of 0.3f reads 0.3 in the trace.
    const double rounded = std::round(static_cast<double>(volume) * 1e4) / 1e4;
    TraceFields fields{{"clip", clip_path}, {"volume", rounded}, {"object", object}};
    if (!engine.heard(kind)) fields.emplace_back("muted", true);
    host_of(engine).trace_event("sound_started", fields);
}

}  // namespace

const TypeInfo& SoundPlayer::describe() {
    static const TypeInfo info = pk::describe<SoundPlayer>("SoundPlayer")
                                     .field("clip", &SoundPlayer::clip)
                                     .refers_to(FieldRole::Clip)
                                     .field("volume", &SoundPlayer::volume)
                                     .field("loop", &SoundPlayer::loop)
                                     .field("play_on_start", &SoundPlayer::play_on_start)
                                     .field("music", &SoundPlayer::music)
                                     .method("Play", &SoundPlayer::play)
                                     .build();
    return info;
}

bool SoundPlayer::resolve_clip() {
    if (resolved_ && clip == resolved_clip_) return clip_found_;
    resolved_ = true;
    resolved_clip_ = clip;
    const auto found = find_clip(engine(), clip);
    clip_found_ = found.has_value();
    file_ = found ? found->file : std::string();
    length_ = found ? found->length : 0;
    return clip_found_;
}

float SoundPlayer::heard_volume() const {
    return engine().heard(kind()) ? volume : 0.0f;
}

void SoundPlayer::release_voice() {
    if (voice_) host_of(engine()).audio().stop(voice_);
    voice_ = 0;
}

// Starts the main voice `offset` seconds into the clip, as if it had begun that long ago.
void SoundPlayer::start_at(double offset) {
    release_voice();
    looping_ = loop;
    // A voice that is not heard still runs, so that switching its kind on goes on in step.
    voice_volume_ = heard_volume();
    voice_ = host_of(engine()).audio().start(file_, voice_volume_, looping_, offset);
    started_at_ = host_of(engine()).time() - offset;
    state_ = State::Playing;
    trace_start(engine(), clip, volume, object().path(), kind());
}

void SoundPlayer::play() {
    pending_start_ = -1;
    const bool same_clip = resolved_ && clip == resolved_clip_;
    if (!resolve_clip()) {
        stop();
        return;
    }
    if (state_ == State::Paused && same_clip) {
        // The music button: play after pause goes on where the pause stopped.
        if (voice_) {
            host_of(engine()).audio().resume(voice_);
            if (voice_volume_ != heard_volume())
                host_of(engine()).audio().set_volume(voice_, heard_volume());
            voice_volume_ = heard_volume();
            started_at_ = host_of(engine()).time() - paused_offset_;
            state_ = State::Playing;
            trace_start(engine(), clip, volume, object().path(), kind());
        } else {
            start_at(paused_offset_);
        }
        return;
    }
    start_at(0);
}

void SoundPlayer::play_delayed(float seconds) {
    pending_start_ = host_of(engine()).time() + std::max(0.0f, seconds);
}

void SoundPlayer::play_one_shot(const std::string& clip_path, float volume_scale) {
    const auto found = find_clip(engine(), clip_path);
    if (!found) return;
    const float v = volume * volume_scale;
    // A one-shot that is not heard is not started: it would end unheard anyway.
    if (engine().heard(kind())) {
        const AudioBackend::Voice voice = host_of(engine()).audio().start(found->file, v, false, 0);
        if (voice) one_shots_.push_back({voice, host_of(engine()).time() + found->length});
    }
    trace_start(engine(), clip_path, v, object().path(), kind());
}

void SoundPlayer::pause() {
    pending_start_ = -1;
    if (!is_playing()) {
        if (state_ == State::Playing) state_ = State::Stopped;  // it had ended
        return;
    }
    double offset = host_of(engine()).time() - started_at_;
    if (looping_ && length_ > 0) offset = std::fmod(offset, length_);
    paused_offset_ = offset;
    if (voice_) host_of(engine()).audio().pause(voice_);
    state_ = State::Paused;
}

void SoundPlayer::stop() {
    pending_start_ = -1;
    release_voice();
    state_ = State::Stopped;
    paused_offset_ = 0;
}

bool SoundPlayer::is_playing() const {
    return state_ == State::Playing &&
           (looping_ || host_of(engine()).time() < started_at_ + length_);
}

void SoundPlayer::set_volume(float v) {
    volume = v;
    // Fades call this every frame: only a changed level reaches the device.
    if (voice_ && voice_volume_ != heard_volume()) {
        voice_volume_ = heard_volume();
        host_of(engine()).audio().set_volume(voice_, voice_volume_);
    }
}

void SoundPlayer::on_start() {
    if (play_on_start) play();
}

void SoundPlayer::on_attach() {
    host_of(engine()).add_sound_player(this);
}

void SoundPlayer::on_detach() {
    stop();
    for (const OneShot& s : one_shots_) host_of(engine()).audio().stop(s.voice);
    one_shots_.clear();
    host_of(engine()).remove_sound_player(this);
}

void SoundPlayer::update(double now) {
    if (pending_start_ >= 0 && time_reached(now, pending_start_)) {
        const double due = pending_start_;
        pending_start_ = -1;
        if (resolve_clip()) {
            // Exact to the delay: the frame may come a little after the due time.
            start_at(std::min(now - due, length_));
        } else {
            stop();
        }
    }
    if (state_ == State::Playing && !looping_ && time_reached(now, started_at_ + length_)) {
        // The device has finished the voice by itself; it is only forgotten here.
        state_ = State::Stopped;
        voice_ = 0;
    }
    // Also where a kind switched off or on reaches the voices already playing.
    if (voice_ && voice_volume_ != heard_volume()) set_volume(volume);
    std::erase_if(one_shots_, [now](const OneShot& s) { return time_reached(now, s.ends_at); });
}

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

std::unique_ptr<AudioBackend> make_silent_audio_backend() {
    return std::make_unique<SilentAudio>();
}

SoundPlayer& add_idle_player(SceneObject& obj, std::string clip) {
    SoundPlayer& player = obj.add<SoundPlayer>();
    player.play_on_start = false;
    player.clip = std::move(clip);
    return player;
}

void play_sound_at(Engine& engine, const std::string& clip_path, Vec3 point, float volume) {
    (void)point;  // the games' sounds are not placed in space
    const auto found = find_clip(engine, clip_path);
    if (!found) return;
    // A one-off voice is owned by nobody: it plays to its end, across a scene load too.
    if (engine.heard(SoundKind::Effect))
        host_of(engine).audio().start(found->file, volume, false, 0);
    trace_start(engine, clip_path, volume, "-", SoundKind::Effect);
}

}  // namespace pk
