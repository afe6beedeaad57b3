// The engine: the frame loop and the services behind engine().
//
// Sections: construction · objects · cameras · platform services · the frame.
// Scenes are read, cached and built in engine_scenes.cpp; what a frame shows is gathered in
// draw_list.cpp.
#include <algorithm>
#include <cstdio>

#include "engine/animation_player.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine_host.h"
#include "engine/layout_rect.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/play_diary_table.h"
#include "engine/pointer.h"
#include "engine/screen_overlay.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace pk {

// ---------------------------------------------------------------- construction

namespace {
const std::vector<const TypeInfo*>& engine_parts() {
    static const std::vector<const TypeInfo*> parts{&Sprite::describe(),
                                                    &SortingGroup::describe(),
                                                    &Mask::describe(),
                                                    &Text::describe(),
                                                    &LayoutRect::describe(),
                                                    &Canvas::describe(),
                                                    &Camera::describe(),
                                                    &CircleCollider::describe(),
                                                    &BoxCollider::describe(),
                                                    &PolygonCollider::describe(),
                                                    &Body::describe(),
                                                    &SoundPlayer::describe(),
                                                    &AnimationPlayer::describe(),
                                                    &Particles::describe(),
                                                    &ScreenOverlay::describe()};
    return parts;
}
}  // namespace

bool is_engine_part(const TypeInfo& type) {
    const auto& parts = engine_parts();
    return std::find(parts.begin(), parts.end(), &type) != parts.end();
}

int Settings::get_int(const std::string& key, int fallback) {
    return store_.get_int(key, fallback);
}

bool Settings::has_key(const std::string& key) {
    return store_.has_key(key);
}

bool Settings::keeping() {
    return store_.keeping();
}

bool Settings::lost_at_open() const {
    return store_.lost_at_open();
}

void Settings::set_int(const std::string& key, int value) {
    const auto waiting = store_.unwritten();
    const bool stored = store_.set_int(key, value);
    trace_retried(waiting, key);
    // Only a value on the disk is traced as written; one kept in memory says so.
    engine_.trace_event(stored ? "setting_written" : "setting_write_failed",
                        {{"key", key}, {"value", value}});
}

void Settings::save() {
    const auto waiting = store_.unwritten();
    store_.save();
    trace_retried(waiting, {});
    engine_.trace_event("settings_saved", {});
}

// With nothing waiting, neither the store nor the trace is touched.
void Settings::retry() {
    const auto waiting = store_.unwritten();
    if (waiting.empty()) return;
    store_.retry();
    trace_retried(waiting, {});
}

void Settings::trace_retried(const std::map<std::string, int>& waiting, const std::string& except) {
    const auto still = store_.unwritten();
    for (const auto& [key, value] : waiting)
        if (key != except && !still.count(key))
            engine_.trace_event("setting_written", {{"key", key}, {"value", value}});
}

EngineHost::EngineHost(EngineConfig config)
    : resources_(std::move(config.asset_roots)),
      world_(*this),
      tweens_(*this),
      scheduler_(*this),
      random_(config.seed),
      settings_store_(config.settings ? std::move(config.settings) : make_memory_settings()),
      settings_(*this, *settings_store_),
      clock_start_(config.clock_start),
      usage_(config.usage ? std::move(config.usage) : std::make_unique<RecordingUsageStats>()),
      urls_(config.urls ? std::move(config.urls) : std::make_unique<RecordingUrlOpener>()),
      audio_(config.audio ? std::move(config.audio) : make_silent_audio_backend()),
      pointer_(std::make_unique<Pointer>()),
      physics_(std::make_unique<Physics>(*this)),
      language_(std::move(config.language)),
      device_model_(std::move(config.device_model)),
      echo_log_(config.echo_log),
      preview_(config.preview),
      screen_w_(config.screen_width),
      screen_h_(config.screen_height),
      pixels_per_mm_(config.pixels_per_mm) {
    for (const TypeInfo* t : engine_parts()) registry_.add(*t);
    usage_->on_switch = [this](UsageSwitch s, bool on) {
        trace_event("usage_switch", {{"name", std::string(usage_switch_name(s))}, {"value", on}});
    };
    usage_->on_event = [this](const UsageEvent& e) {
        trace_event("usage_event", {{"name", e.name}, {"values", e.values}});
    };
    // The diary's log lines say what failed, never what it holds.
    const DiaryLog diary_log = [this](const std::string& line) { log(line); };
    diary_ = std::make_unique<PlayDiary>(open_diary_table(*settings_store_, diary_log), diary_log);
    diary_->fold_old_visits(local_time());
}

EngineHost::~EngineHost() {
    // The scene on screen ends with the run, while everything it may read is still there.
    tell_watchers_scene_changing({});
    // A write that failed during the run gets its last try while the trace can still say so.
    settings_.retry();
    diary_->retry();
    world_.clear_scene();
    // Objects kept across loads (the music) go now, while the subsystems they detach from
    // (audio, physics, the player lists) still exist.
    for (SceneObject* root : std::vector<SceneObject*>(world_.roots())) world_.destroy(*root);
    world_.free_destroyed();
    tweens_.clear();
    scheduler_.clear();
}

// ---------------------------------------------------------------- objects

void EngineHost::destroy(SceneObject& obj, float delay) {
    if (delay <= 0) {
        world_.destroy(obj);
        return;
    }
    const ObjectId id = obj.id();
    scheduler_.call_at(
        id, time_ + delay,
        [this, id] {
            if (SceneObject* o = world_.get(id)) world_.destroy(*o);
        },
        "delayed destruction");
}

// ---------------------------------------------------------------- cameras

Camera* EngineHost::find_main_camera() const {
    Camera* found = nullptr;
    auto look = [&](SceneObject& o) {
        if (found || o.name() != "Main Camera") return;
        if (auto* c = o.find<Camera>(); c && c->enabled) found = c;
    };
    world_.visit(look, true);
    return found;
}

std::uint64_t EngineHost::physics_steps() const {
    return physics_->steps();
}

Camera& EngineHost::main_camera() const {
    if (Camera* c = find_main_camera()) return *c;
    throw_fault("no enabled camera named \"Main Camera\"");
}

Camera* EngineHost::drawing_camera() const {
    Camera* best = nullptr;
    auto look = [&](SceneObject& o) {
        if (auto* c = o.find<Camera>(); c && c->enabled && (!best || c->depth > best->depth))
            best = c;
    };
    world_.visit(look, true);
    return best;
}

Canvas* EngineHost::find_canvas() const {
    Canvas* found = nullptr;
    for (SceneObject* root : world_.roots())
        if (!found && root->active_self() && root->name() == "Canvas") found = root->find<Canvas>();
    return found;
}

std::optional<View> EngineHost::view_of(const SceneObject& obj) const {
    if (in_screen_overlay(obj))
        if (Canvas* canvas = find_canvas()) return canvas->view();
    if (Camera* camera = drawing_camera()) return camera->view();
    return std::nullopt;
}

std::optional<Vec2> EngineHost::screen_point_of(const SceneObject& obj) const {
    const auto view = view_of(obj);
    if (!view) return std::nullopt;
    const Vec3 s = view->world_to_screen(obj.position());
    return Vec2{s.x, s.y};
}

template <class F>
void EngineHost::keeping_anchored_positions(F&& change) {
    // Read with the old measures, set with the new ones.
    std::vector<std::pair<LayoutRect*, Vec2>> anchored;
    auto read = [&](SceneObject& o) {
        if (auto* r = o.find<LayoutRect>()) anchored.emplace_back(r, r->anchored_position());
    };
    world_.visit(read, false);
    change();
    for (auto& [rect, position] : anchored) rect->set_anchored_position(position);
}

void EngineHost::set_screen_size(int width, int height) {
    if (width == screen_w_ && height == screen_h_) return;
    keeping_anchored_positions([&] {
        screen_w_ = width;
        screen_h_ = height;
    });
}

void EngineHost::set_safe_insets(Insets insets) {
    insets = {std::max(insets.left, 0.0f), std::max(insets.top, 0.0f), std::max(insets.right, 0.0f),
              std::max(insets.bottom, 0.0f)};
    if (insets == safe_insets_) return;
    keeping_anchored_positions([&] { safe_insets_ = insets; });
}

// ---------------------------------------------------------------- platform services

LocalTime EngineHost::local_time() const {
    return clock_start_ ? plus_seconds(*clock_start_, time_) : system_local_time();
}

void EngineHost::set_heard(SoundKind kind, bool heard) {
    (kind == SoundKind::Music ? music_heard_ : effects_heard_) = heard;
}

void EngineHost::tell_watchers_scene_changing(const std::string& to) {
    for (const auto& w : watchers_)
        guarded(nullptr, "run watcher", [&] { w->scene_changing(active_scene_, to); });
}

bool EngineHost::open_url(const std::string& url) {
    if (!url_allowed(url)) {
        trace_event("url_refused", {{"url", url}});
        log("refused to open a link that is not mailto:, market:, amzn: or https:");
        return false;
    }
    // What took the link may cover the game or not (a browser tab, a mail window): the
    // game keeps quiet until the player comes back.
    audio_->pause_all(true);
    std::string error;
    if (!urls_->open(url, error)) {
        audio_->pause_all(false);
        trace_event("url_failed", {{"url", url}, {"error", error}});
        log("cannot open the link " + url + ": " +
            (error.empty() ? "nothing takes it here" : error));
        return false;
    }
    paused_for_link_ = true;
    trace_event("url_opened", {{"url", url}});
    return true;
}

void EngineHost::resume_after_link() {
    if (!paused_for_link_) return;
    paused_for_link_ = false;
    if (!hidden_) audio_->pause_all(false);
}

void EngineHost::set_hidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    trace_event(hidden ? "hidden" : "shown", {});
    // A link's pause lasts until the player is back in the game, which showing the window
    // alone does not say.
    if (!paused_for_link_) audio_->pause_all(hidden);
}

void EngineHost::log(const std::string& line) {
    trace_event("log", {{"text", line}});
    if (echo_log_) std::fprintf(stderr, "pipkin-play: %s\n", line.c_str());
}

void EngineHost::log_once(const std::string& key, const std::string& line) {
    if (logged_once_.insert(key).second) log(line);
}

void EngineHost::fault(const std::string& object, const std::string& component,
                       const std::string& what) {
    const std::string line = "fault in scene " +
                             (active_scene_.empty() ? std::string("-") : active_scene_) +
                             ", object " + object + ", component " + component + ": " + what;
    trace_event("fault", {{"text", line}});
    if (echo_log_) std::fprintf(stderr, "pipkin-play: %s\n", line.c_str());
}

// ---------------------------------------------------------------- the frame

void EngineHost::run_frame_hooks() {
    frame_components_.clear();
    auto collect = [&](SceneObject& o) {
        for (auto& c : o.components())
            if (c->started()) frame_components_.emplace_back(o.id(), c.get());
    };
    world_.visit(collect, true);
    for (auto& [id, c] : frame_components_) {
        SceneObject* o = world_.get(id);
        if (!o || !o->active()) continue;
        guarded(o, c->type().name.c_str(), [comp = c] { comp->on_frame(); });
    }
}

// One frame. This is the only place that says in which order things happen.
void EngineHost::step(double dt) {
    const double previous = time_;
    time_ = next_time_;
    dt_ = static_cast<float>(time_ - previous);
    next_time_ = time_ + dt;
    ++frame_;
    if (scene_time_pending_) {
        scene_load_time_ = time_;
        scene_time_pending_ = false;
    }

    // 1. Components created last frame start.
    scene_starting_ = false;
    world_.take_pending_starts(starting_);
    for (auto& [id, c] : starting_) {
        SceneObject* o = world_.get(id);
        if (!o || c->started_) continue;
        c->started_ = true;
        guarded(o, c->type().name.c_str(), [comp = c] { comp->on_start(); });
    }
    // 2. Pointer: presses, releases, then the drag of the held object. A press means the
    // player is back from a link, before the press itself may hand over another.
    if (pointer_->press_pending()) resume_after_link();
    pointer_->dispatch(*this);
    // 3. Every active, started component's frame step.
    run_frame_hooks();
    // 4. Delayed calls, repeated calls and waiting routines that are due; delayed sounds.
    scheduler_.update(time_);
    for (std::size_t i = 0; i < sound_players_.size(); ++i) {
        SoundPlayer* p = sound_players_[i];
        guarded(&p->object(), "SoundPlayer", [&] { p->update(time_); });
    }
    audio_->update();
    // 5. Tweens.
    tweens_.update(time_);
    // 6. Physics in fixed steps; trigger contacts are dispatched after the step.
    physics_->advance(dt_);
    // 7. Animation players and particle effects.
    for (std::size_t i = 0; i < animation_players_.size(); ++i) {
        AnimationPlayer* p = animation_players_[i];
        guarded(&p->object(), "AnimationPlayer", [&] { p->update(time_); });
    }
    for (std::size_t i = 0; i < particle_systems_.size(); ++i) {
        Particles* p = particle_systems_[i];
        guarded(&p->object(), "Particles", [&] { p->update(time_, dt_); });
    }
    // 8. Destructions of this frame, what follows the whole run, then a requested scene load.
    world_.free_destroyed();
    for (const auto& w : watchers_) guarded(nullptr, "run watcher", [&] { w->frame(); });
    finish_scene_load();
}

EngineHost::Motion EngineHost::motion() const {
    if (tweens_.one_off_count() > 0 || physics_->moving_bodies() > 0 || pending_load_.has_value() ||
        scene_starting_ || pointer_->is_down()) {
        return Motion::Lively;
    }
    for (auto* p : particle_systems_)
        if (p->alive()) return Motion::Lively;
    for (auto* s : sound_players_)
        if (s->waiting_to_start()) return Motion::Lively;
    bool looping = tweens_.count() > 0;
    for (auto* a : animation_players_) {
        if (a->playing_once()) return Motion::Lively;
        looping = looping || !a->current_state().empty();
    }
    return looping ? Motion::Looping : Motion::Still;
}

}  // namespace pk
