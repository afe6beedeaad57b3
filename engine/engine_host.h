// The whole engine, as the program that runs it sees it (the app, the headless driver, tests):
// the face game code sees (engine.h) and what only the engine's host and its own parts use,
// which are start-up, the frame loop, the screen, drawing, the trace, the registration of
// engine parts and what watches the whole run. The order of one frame is written down once, in
// EngineHost::step.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/local_time.h"
#include "engine/play_diary.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/run_watcher.h"
#include "engine/scene_object.h"
#include "engine/scheduler.h"
#include "engine/settings_store.h"
#include "engine/sound_player.h"
#include "engine/trace.h"
#include "engine/tween.h"
#include "engine/type_info.h"
#include "engine/url_opener.h"
#include "engine/usage_stats.h"
#include "engine/view.h"
#include "engine/world.h"

namespace pk {

class AnimationPlayer;
class Canvas;
class Particles;
class Physics;
struct SceneData;
struct ObjectData;

struct EngineConfig {
    std::vector<std::filesystem::path> asset_roots = Resources::default_roots();
    std::uint64_t seed = 1;
    int screen_width = 1280, screen_height = 800;
    std::unique_ptr<SettingsStore> settings;  // memory store when null
    std::unique_ptr<UsageStats> usage;        // recording when null
    std::unique_ptr<UrlOpener> urls;          // recording when null
    std::unique_ptr<AudioBackend> audio;      // silent when null
    std::string language = "en";
    std::string device_model = "Generic Android Device";
    // The local clock starts here and runs on with game time; unset, it is the system's.
    std::optional<LocalTime> clock_start;
    bool echo_log = true;  // log lines also go to standard error
    // Builds scenes only to see what they would draw: what its objects make of themselves
    // stays within this engine (no object claims to be the one of its kind in the process).
    bool preview = false;
    // The screen's pixels to a millimetre of it; a phone's (160 to the inch) unless the
    // platform knows better.
    float pixels_per_mm = 160.0f / 25.4f;
};

// The components the engine itself brings (sprites, colliders, sound players...): an object
// with nothing else reacts to no press.
bool is_engine_part(const TypeInfo& type);

class EngineHost final : public Engine {
public:
    explicit EngineHost(EngineConfig config = {});
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    ComponentRegistry& registry() { return registry_; }

    // --- Scenes. Both loads take effect at the end of a frame; the background load a
    // frame later. A scene that cannot be read is a fault and the current one goes on.
    void load_scene(const std::string& name) override;
    void load_scene_in_background(const std::string& name) override;
    bool scene_loadable(const std::string& name) override;
    // Loads at once, outside the frame loop (start-up, tests).
    bool load_scene_now(const std::string& name);
    // A scene file or template as read and checked (once per run); a file that is refused
    // throws SceneFileError, a missing scene too, a missing template gives null.
    std::shared_ptr<const SceneData> scene_data(const std::string& name);
    std::shared_ptr<const SceneData> template_data(const std::string& path);
    const std::string& active_scene() const override { return active_scene_; }
    void expect_scene(const std::string& name, double in_seconds = 0) override {
        expected_scene_ = name;
        expected_at_ = time_ + in_seconds;
    }
    const std::string& expected_scene() const { return expected_scene_; }
    double expected_at() const { return expected_at_; }
    bool preview() const override { return preview_; }
    float time_since_scene_load() const override {
        return static_cast<float>(time_ - scene_load_time_);
    }
    double time() const { return time_; }
    float delta_time() const { return dt_; }
    std::uint64_t frame() const { return frame_; }

    // --- Objects.
    World& world() override { return world_; }
    ObjectRef find(std::string_view name) const override { return world_.find(name); }
    SceneObject& copy(const SceneObject& source, SceneObject* parent) override {
        return world_.copy(source, parent);
    }
    SceneObject& instantiate(const std::string& template_path, SceneObject* parent) override;
    void destroy(SceneObject& obj, float delay = 0) override;
    // Builds an object tree from scene data under `parent`, running on_create.
    SceneObject& build(const ObjectData& data, SceneObject* parent);

    Tweens& tweens() override { return tweens_; }
    Scheduler& scheduler() override { return scheduler_; }
    Random& random() override { return random_; }
    Pointer& pointer() override { return *pointer_; }
    Physics& physics() { return *physics_; }
    std::uint64_t physics_steps() const override;
    Resources& resources() { return resources_; }
    std::optional<Vec2> picture_size(const std::string& picture) override {
        return resources_.picture_size(picture);
    }
    AudioBackend& audio() { return *audio_; }
    // The sound device, when it opens after the engine was made; before the first frame
    // only, while no sound has started.
    void set_audio(std::unique_ptr<AudioBackend> audio) { audio_ = std::move(audio); }

    // --- Cameras and screen.
    Camera& main_camera() const override;
    Camera* find_main_camera() const override;
    // The camera that draws: the enabled camera with the highest depth.
    Camera* drawing_camera() const;
    // The root "Canvas", if the scene has one.
    Canvas* find_canvas() const;
    // The view an object is drawn through: the Canvas' own view for the screen overlay
    // (screen_overlay.h), the drawing camera's for the rest; nothing without a camera.
    std::optional<View> view_of(const SceneObject& obj) const;
    // The pixel at which the object's pivot is drawn, on the screen or beyond its edge.
    std::optional<Vec2> screen_point_of(const SceneObject& obj) const;
    void set_screen_size(int width, int height);
    Vec2 screen_size() const {
        return {static_cast<float>(screen_w_), static_cast<float>(screen_h_)};
    }
    // How far around a pressable thing a finger still takes it, in pixels: a few millimetres
    // at the screen's real size.
    float touch_slack() const { return kTouchSlackMm * pixels_per_mm_; }
    void set_pixels_per_mm(float pixels) { pixels_per_mm_ = pixels; }
    static constexpr float kTouchSlackMm = 3;
    // The screen's edges that a notch, a rounded corner or the home bar may cover, in
    // pixels; what a scene keeps clear of them (layout_rect.h) moves in by as much.
    void set_safe_insets(Insets insets);
    Insets safe_insets() const { return safe_insets_; }

    // --- Platform services.
    Settings& settings() override { return settings_; }
    PlayDiary& diary() override { return *diary_; }
    LocalTime local_time() const override;
    bool heard(SoundKind kind) const override {
        return kind == SoundKind::Music ? music_heard_ : effects_heard_;
    }
    void set_heard(SoundKind kind, bool heard) override;
    UsageStats& usage() override { return *usage_; }
    bool open_url(const std::string& url) override;
    // The player is back from a link: the window came to the front again. The next press in
    // the game does the same.
    void resume_after_link();
    // The window or page is hidden (minimised, another tab, the app in the background) or
    // shown again. Its sound pauses while it is hidden, and the platform steps no frame
    // then: the game's clock stands still and goes on from there on its return.
    void set_hidden(bool hidden);
    bool hidden() const { return hidden_; }
    const std::string& language() const override { return language_; }
    void set_language(std::string code) { language_ = std::move(code); }
    const std::string& device_model() const override { return device_model_; }
    void log(const std::string& line) override;
    // Logs `line` the first time `key` is reported in this engine (a missing clip, a bad
    // controller): the log says what is wrong once, not every frame.
    void log_once(const std::string& key, const std::string& line);
    // A layout fault met by a step: one line naming scene, object and component.
    void fault(const std::string& object, const std::string& component, const std::string& what);
    Trace& trace() { return trace_; }
    void trace_event(const std::string& event, const TraceFields& fields) {
        trace_.write(time_, event, fields);
    }

    // --- The frame loop.
    // One frame at the clock's time, then the clock moves on by `dt` (fixed-step runs: the
    // first frame is at time 0).
    void step(double dt);
    // One frame `elapsed` seconds after the last one, at its time: a window's real time
    // since its last frame, so that the clock reads the real time at the frame.
    void step_after(double elapsed) {
        next_time_ += elapsed;
        step(0);
    }
    // The game time at which the next delayed call or waiting routine is due (the current
    // time for one waiting a frame); none when nothing waits.
    std::optional<double> next_due() const { return scheduler_.next_due(time_); }
    // What moves after the last frame: nothing; only what loops for ever (scenery, idle
    // animations), which keeps its times at any frame rate; or also something that ends (a
    // tween, a one-off animation state, bodies, particles, a drag, a delayed sound, a scene
    // change), which is what a finger started and is drawn at the display's rate.
    enum class Motion { Still, Looping, Lively };
    Motion motion() const;
    // True when the last frame changed what is on screen (for the idle window loop).
    bool animating() const { return motion() != Motion::Still; }
    // True from the end of a frame that put a new scene in place until the next frame has
    // started its components: what that frame would draw is the scene file's resting layout
    // (cameras, pieces not yet placed by their scripts), so a window keeps the last frame.
    bool scene_starting() const { return scene_starting_; }
    const DrawList& draw_list();

    // Sound players, animation players and particle effects join and leave the frame loop
    // through these (in their on_attach and on_detach).
    void add_sound_player(SoundPlayer* p) { sound_players_.push_back(p); }
    void remove_sound_player(SoundPlayer* p) { std::erase(sound_players_, p); }
    void add_animation_player(AnimationPlayer* p) { animation_players_.push_back(p); }
    void remove_animation_player(AnimationPlayer* p) { std::erase(animation_players_, p); }
    void add_particles(Particles* p) { particle_systems_.push_back(p); }
    void remove_particles(Particles* p) { std::erase(particle_systems_, p); }
    // Masks count themselves in (+1) and out (-1), so that a frame of a scene without any
    // skips looking for them.
    void count_mask(int change) { mask_components_ += change; }

    // Told of every scene change and frame for as long as the engine lives.
    void add_watcher(std::unique_ptr<RunWatcher> watcher) {
        watchers_.push_back(std::move(watcher));
    }

    // Runs `fn`, turning a layout fault, or any other exception the step meets, into one
    // fault line for `obj` / `component`: the step is abandoned, the game goes on.
    template <class F>
    bool guarded(const SceneObject* obj, const char* component, F&& fn);

private:
    void run_frame_hooks();
    void finish_scene_load();
    bool apply_scene(const std::string& name);
    // Changes what layout rectangles are measured on by `change`, keeping every anchored
    // position.
    template <class F>
    void keeping_anchored_positions(F&& change);
    void tell_watchers_scene_changing(const std::string& to);

    ComponentRegistry registry_;
    Resources resources_;
    Trace trace_;
    World world_;
    Tweens tweens_;
    Scheduler scheduler_;
    Random random_;
    std::unique_ptr<SettingsStore> settings_store_;
    Settings settings_;
    std::unique_ptr<PlayDiary> diary_;  // uses the store's database: goes before it
    std::optional<LocalTime> clock_start_;
    bool music_heard_ = true, effects_heard_ = true;
    std::unique_ptr<UsageStats> usage_;
    std::unique_ptr<UrlOpener> urls_;
    bool paused_for_link_ = false;
    bool hidden_ = false;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<Pointer> pointer_;
    std::unique_ptr<Physics> physics_;
    std::string language_, device_model_;
    bool echo_log_;
    bool preview_;

    std::string active_scene_;
    std::string expected_scene_;
    double expected_at_ = 0;
    double time_ = 0, next_time_ = 0, scene_load_time_ = 0;
    bool scene_time_pending_ = false;
    bool scene_starting_ = false;
    float dt_ = 0;
    std::uint64_t frame_ = 0;
    int screen_w_, screen_h_;
    float pixels_per_mm_;
    Insets safe_insets_;

    struct PendingLoad {
        std::string name;
        int frames_left;
    };
    std::optional<PendingLoad> pending_load_;
    std::map<std::string, std::shared_ptr<const SceneData>> scene_cache_, template_cache_;
    std::vector<std::string> reading_templates_;  // templates being read, outermost first

    std::vector<std::pair<ObjectId, Component*>> starting_;
    std::vector<std::pair<ObjectId, Component*>> frame_components_;
    std::vector<SoundPlayer*> sound_players_;
    std::vector<AnimationPlayer*> animation_players_;
    std::vector<Particles*> particle_systems_;
    int mask_components_ = 0;
    DrawList draw_list_;
    std::set<std::string> logged_once_;
    std::vector<std::unique_ptr<RunWatcher>> watchers_;
};

template <class F>
bool EngineHost::guarded(const SceneObject* obj, const char* component, F&& fn) {
    try {
        fn();
        return true;
    } catch (const LayoutFault& e) {
        fault(obj ? obj->path() : std::string("-"), component ? component : "-", e.what());
    } catch (const std::out_of_range& e) {
        fault(obj ? obj->path() : std::string("-"), component ? component : "-",
              std::string("out of range: ") + e.what());
    } catch (const std::exception& e) {
        fault(obj ? obj->path() : std::string("-"), component ? component : "-",
              std::string("error: ") + e.what());
    }
    return false;
}

// The engine behind a component's engine(): every Engine is an EngineHost, and the engine's
// own parts reach what game code does not see through this.
inline EngineHost& host_of(Engine& engine) {
    return static_cast<EngineHost&>(engine);
}
inline const EngineHost& host_of(const Engine& engine) {
    return static_cast<const EngineHost&>(engine);
}

}  // namespace pk
