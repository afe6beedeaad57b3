// The engine as the game's components see it: scenes, objects, tweens, routines, randomness,
// the pointer, the main camera and the platform services (the settings and the play diary
// beside them, the local clock, the sound switches, links, the log). Components reach it through
// engine(). The program that runs the engine holds the whole of it (engine_host.h).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/handle.h"
#include "engine/local_time.h"
#include "engine/math.h"
#include "engine/play_diary.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/scheduler.h"
#include "engine/sound_player.h"
#include "engine/tween.h"
#include "engine/type_info.h"
#include "engine/usage_stats.h"
#include "engine/world.h"

namespace pk {

class Camera;
class EngineHost;
class Pointer;
class SettingsStore;

// The settings store as game code sees it: every write is traced.
class Settings {
public:
    Settings(EngineHost& engine, SettingsStore& store) : engine_(engine), store_(store) {}
    int get_int(const std::string& key, int fallback = 0);
    void set_int(const std::string& key, int value);
    bool has_key(const std::string& key);
    void save();
    // Tries the writes that failed again (the store also does at every write and save).
    void retry();
    // Whether what is written now outlives the run (a full or read-only disk keeps it in
    // memory only), and whether a damaged file cost values when the store was opened.
    bool keeping();
    bool lost_at_open() const;
    SettingsStore& store() { return store_; }

private:
    // Traces as written what was unwritten in `waiting` and is not any more.
    void trace_retried(const std::map<std::string, int>& waiting, const std::string& except);

    EngineHost& engine_;
    SettingsStore& store_;
};

class Engine {
public:
    // --- Scenes. Both loads take effect at the end of a frame; the background load a
    // frame later. A scene that cannot be read is a fault and the current one goes on.
    virtual void load_scene(const std::string& name) = 0;
    virtual void load_scene_in_background(const std::string& name) = 0;
    // True when the scene's file exists and is accepted, so a load of it will happen. A file
    // that is missing or refused is a fault (logged with its file, line and object).
    virtual bool scene_loadable(const std::string& name) = 0;
    virtual const std::string& active_scene() const = 0;
    // The scene the game expects to go to next, in about `in_seconds` of game time (the map
    // after the intro, the game a button launches), so that what it draws can be made ready
    // shortly before it comes; empty when none. Forgotten at every scene load.
    virtual void expect_scene(const std::string& name, double in_seconds = 0) = 0;
    // True in an engine that builds scenes only to see what they would draw.
    virtual bool preview() const = 0;
    virtual float time_since_scene_load() const = 0;

    // --- Objects.
    virtual World& world() = 0;
    virtual ObjectRef find(std::string_view name) const = 0;
    virtual SceneObject& copy(const SceneObject& source, SceneObject* parent) = 0;
    // A copy of the template at a resource path ("Prefab/PrefabStarFx") under `parent`.
    virtual SceneObject& instantiate(const std::string& template_path, SceneObject* parent) = 0;
    // Now, or after `delay` seconds (freed at the end of the frame either way).
    virtual void destroy(SceneObject& obj, float delay = 0) = 0;

    virtual Tweens& tweens() = 0;
    virtual Scheduler& scheduler() = 0;
    virtual Random& random() = 0;
    virtual Pointer& pointer() = 0;
    // The physics' fixed steps run so far; while a step's trigger contacts are told, that step
    // counts (a piece tells a contact of the step of its release from later ones).
    virtual std::uint64_t physics_steps() const = 0;
    // A picture's width and height in layout units at scale 1; nothing when it is missing.
    virtual std::optional<Vec2> picture_size(const std::string& picture) = 0;
    // The enabled camera on the active object named "Main Camera"; a fault when there is none.
    virtual Camera& main_camera() const = 0;
    // The same, or null while there is none (an intro shot shows its own camera).
    virtual Camera* find_main_camera() const = 0;

    // --- Platform services.
    virtual Settings& settings() = 0;
    // Kept in the settings database beside the settings, and nowhere else.
    virtual PlayDiary& diary() = 0;
    // The device's local date and time now.
    virtual LocalTime local_time() const = 0;
    // Whether music and sound effects are heard; a player that is not heard plays on silently.
    virtual bool heard(SoundKind kind) const = 0;
    virtual void set_heard(SoundKind kind, bool heard) = 0;
    virtual UsageStats& usage() = 0;
    // Opens allowed links (mailto:, market:, amzn:, https:); refuses and logs the rest, and
    // logs a link the platform cannot open. The sound pauses before a link is handed over
    // and stays paused until the player is back.
    virtual bool open_url(const std::string& url) = 0;
    virtual const std::string& language() const = 0;
    virtual const std::string& device_model() const = 0;
    virtual void log(const std::string& line) = 0;

protected:
    Engine() = default;
    ~Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
};

}  // namespace pk
