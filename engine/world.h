// The world owns every scene object in generational slots, keeps the hierarchy's roots in
// scene order and runs the creation hooks. Destruction marks an object at once (handles go
// empty, finds skip it) and frees it at the end of the frame, so no traversal ever sees
// freed memory.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/scene_object.h"

namespace pk {

class Engine;

class World {
public:
    explicit World(Engine& engine);
    ~World();
    std::uint64_t serial() const { return serial_; }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }
    SceneObject* get(ObjectId id) const;

    // A new object without components, under `parent` (a root when null), last in order.
    SceneObject& create(std::string name, SceneObject* parent);
    // A deep copy of `source` with its children and described fields; runs on_create on
    // the copy's active components.
    SceneObject& copy(const SceneObject& source, SceneObject* parent);
    void destroy(SceneObject& obj);
    // Frees objects destroyed during this frame.
    void free_destroyed();
    // Destroys every object not kept across scene loads, at once.
    void clear_scene();

    // The first active object named `name`, in scene order; the oldest wins when several match.
    ObjectRef find(std::string_view name) const;
    // Roots in scene order: the scene's roots, then those kept across loads.
    const std::vector<SceneObject*>& roots() const { return roots_; }

    // Visits every live object depth-first in scene order; `active_only` skips inactive subtrees.
    template <class F>
    void visit(F&& f, bool active_only) const {
        for (std::size_t i = 0; i < roots_.size(); ++i) visit_from(*roots_[i], f, active_only);
    }
    template <class F>
    static void visit_from(SceneObject& obj, F& f, bool active_only) {
        if (!obj.alive() || (active_only && !obj.active_self())) return;
        f(obj);
        for (std::size_t i = 0; i < obj.children().size(); ++i)
            visit_from(*obj.children()[i], f, active_only);
    }

    // Runs on_create for the not yet created components of the active part of `root`'s
    // subtree and queues them for on_start.
    void run_creates(SceneObject& root);
    void create_component(SceneObject& obj, Component& c);
    // Hands over the components waiting for on_start whose object is active now.
    void take_pending_starts(std::vector<std::pair<ObjectId, Component*>>& out);

    void move_to_persistent(SceneObject& root);
    std::size_t object_count() const { return live_count_; }
    // Told of every copy's source just before the copy is made (the scene checker watches
    // which objects the game copies).
    std::function<void(const SceneObject& source)> on_copy;

private:
    // Hierarchy bookkeeping: the parent's children or the roots, in order.
    void link(SceneObject& obj, SceneObject* parent, std::size_t index);
    void unlink(SceneObject& obj);
    SceneObject& copy_tree(const SceneObject& source, SceneObject* parent,
                           const SceneObject*& root);

    struct Slot {
        std::unique_ptr<SceneObject> object;
        std::uint32_t generation = 1;
    };
    Engine& engine_;
    std::uint64_t serial_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    std::vector<SceneObject*> roots_;
    std::size_t persistent_roots_ = 0;  // the last roots_ entries are kept across loads
    std::vector<std::unique_ptr<SceneObject>> destroyed_;
    std::vector<std::uint32_t> destroyed_slots_;
    std::vector<std::pair<ObjectId, Component*>> pending_start_;
    std::uint64_t next_serial_ = 1;
    std::size_t live_count_ = 0;
};

}  // namespace pk
