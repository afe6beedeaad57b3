// Object slots, hierarchy bookkeeping, copying and the creation hooks.
#include "engine/world.h"

#include <algorithm>

#include "engine/engine_host.h"

namespace pk {

namespace {
// The worlds alive now (one in the game; tests may build a few in turn). Main thread only.
std::vector<const World*>& live_worlds() {
    static std::vector<const World*> worlds;
    return worlds;
}
std::uint64_t next_world_serial = 1;
}  // namespace

std::uint64_t world_serial(const World* world) {
    return world ? world->serial() : 0;
}

SceneObject* resolve(std::uint64_t serial, ObjectId id) {
    if (serial == 0) return nullptr;
    for (const World* w : live_worlds())
        if (w->serial() == serial) return w->get(id);
    return nullptr;
}

World::World(Engine& engine) : engine_(engine), serial_(next_world_serial++) {
    live_worlds().push_back(this);
}

World::~World() {
    std::erase(live_worlds(), this);
    // Components detach from their subsystems before the engine's subsystems go away.
    for (auto& slot : slots_) {
        if (slot.object) {
            for (auto& c : slot.object->components_) c->on_detach();
        }
    }
}

SceneObject* World::get(ObjectId id) const {
    if (!id || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation && s.object ? s.object.get() : nullptr;
}

SceneObject& World::create(std::string name, SceneObject* parent) {
    std::uint32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object =
        std::make_unique<SceneObject>(*this, ObjectId{index, slot.generation}, std::move(name));
    SceneObject& obj = *slot.object;
    obj.serial_ = next_serial_++;
    link(obj, parent, static_cast<std::size_t>(-1));
    ++live_count_;
    return obj;
}

void World::link(SceneObject& obj, SceneObject* parent, std::size_t index) {
    obj.parent_ = parent;
    if (parent) {
        auto& list = parent->children_;
        list.insert(
            index >= list.size() ? list.end() : list.begin() + static_cast<std::ptrdiff_t>(index),
            &obj);
        obj.persistent_ = parent->persistent_;
    } else if (obj.persistent_) {
        roots_.push_back(&obj);
        ++persistent_roots_;
    } else {
        roots_.insert(roots_.end() - static_cast<std::ptrdiff_t>(persistent_roots_), &obj);
    }
}

void World::unlink(SceneObject& obj) {
    if (obj.parent_) {
        auto& list = obj.parent_->children_;
        list.erase(std::find(list.begin(), list.end(), &obj));
        obj.parent_ = nullptr;
        return;
    }
    auto it = std::find(roots_.begin(), roots_.end(), &obj);
    if (it == roots_.end()) return;
    if (obj.persistent_) --persistent_roots_;
    roots_.erase(it);
}

void World::move_to_persistent(SceneObject& root) {
    unlink(root);
    auto mark = [](SceneObject& o) { o.persistent_ = true; };
    visit_from(root, mark, false);
    link(root, nullptr, 0);
}

SceneObject& World::copy_tree(const SceneObject& source, SceneObject* parent,
                              const SceneObject*& root) {
    SceneObject& obj = create(source.name_, parent);
    if (!root) root = &obj;
    obj.active_self_ = source.active_self_;
    obj.local_position_ = source.local_position_;
    obj.local_rotation_ = source.local_rotation_;
    obj.local_scale_ = source.local_scale_;
    obj.press_bindings_ = source.press_bindings_;
    for (auto& c : source.components_) {
        // Only described fields travel: a copy never shares a player or a handle.
        Component& copy = obj.add(c->type());
        for (auto& field : c->type().fields) field.set(copy, field.get(*c));
    }
    // A copy made inside its own source is not copied again: the copy shows the source as
    // it was, and the walk never reaches what it is building.
    for (auto* child : source.children_)
        if (child->alive_ && child != root) copy_tree(*child, &obj, root);
    return obj;
}

SceneObject& World::copy(const SceneObject& source, SceneObject* parent) {
    if (on_copy) on_copy(source);
    const SceneObject* root = nullptr;
    SceneObject& obj = copy_tree(source, parent, root);
    // Run the creation hooks only once the whole copy exists (a hook may look at children).
    if (!parent || parent->built_) {
        if (obj.active()) run_creates(obj);
    }
    return obj;
}

void World::destroy(SceneObject& obj) {
    if (!obj.alive_) return;
    auto kill = [this](SceneObject& o) {
        o.alive_ = false;
        for (auto& c : o.components_) c->on_detach();
        Slot& slot = slots_[o.id_.index];
        ++slot.generation;  // handles go empty at once
        if (slot.generation == 0) slot.generation = 1;
        destroyed_.push_back(std::move(slot.object));
        destroyed_slots_.push_back(o.id_.index);
        --live_count_;
    };
    // Children first, so that no child outlives its parent's memory.
    std::vector<SceneObject*> order;
    auto collect = [&order](SceneObject& o) { order.push_back(&o); };
    visit_from(obj, collect, false);
    for (auto it = order.rbegin(); it != order.rend(); ++it) kill(**it);
}

void World::free_destroyed() {
    if (destroyed_.empty()) return;
    // Unlink from parents that live on; a parent destroyed too is freed along with its list.
    for (auto& o : destroyed_) {
        if (!o->parent_ || o->parent_->alive_) unlink(*o);
    }
    destroyed_.clear();
    for (auto index : destroyed_slots_) free_slots_.push_back(index);
    destroyed_slots_.clear();
    pending_start_.erase(std::remove_if(pending_start_.begin(), pending_start_.end(),
                                        [this](auto& p) { return !get(p.first); }),
                         pending_start_.end());
}

void World::clear_scene() {
    std::vector<SceneObject*> scene_roots(
        roots_.begin(), roots_.end() - static_cast<std::ptrdiff_t>(persistent_roots_));
    for (auto* r : scene_roots) destroy(*r);
    free_destroyed();
}

ObjectRef World::find(std::string_view name) const {
    SceneObject* best = nullptr;
    auto match = [&](SceneObject& o) {
        if (o.name_ == name && (!best || o.serial_ < best->serial_)) best = &o;
    };
    visit(match, true);
    return best ? best->ref() : ObjectRef{};
}

void World::create_component(SceneObject& obj, Component& c) {
    if (c.created_) return;
    c.created_ = true;
    host_of(obj.engine()).guarded(&obj, c.type().name.c_str(), [&] { c.on_create(); });
    if (get(obj.id_)) pending_start_.emplace_back(obj.id_, &c);
}

void World::run_creates(SceneObject& root) {
    auto create_all = [this](SceneObject& o) {
        o.built_ = true;
        // Index loop: a hook may add components to its own object.
        for (std::size_t i = 0; i < o.components_.size() && o.alive_; ++i)
            create_component(o, *o.components_[i]);
    };
    visit_from(root, create_all, true);
}

void World::take_pending_starts(std::vector<std::pair<ObjectId, Component*>>& out) {
    out.clear();
    std::size_t keep = 0;
    for (auto& p : pending_start_) {
        SceneObject* o = get(p.first);
        if (!o) continue;
        if (o->active())
            out.push_back(p);
        else
            pending_start_[keep++] = p;
    }
    pending_start_.resize(keep);
}

}  // namespace pk
