// The engine's scenes: reading and caching scene files and templates, loading a scene in
// place of the current one, and building objects from what was read.
//
// Sections: scenes · building objects.
#include <algorithm>

#include "engine/engine_host.h"
#include "engine/physics.h"
#include "engine/pointer.h"
#include "engine/scene_file.h"

namespace pk {

// ---------------------------------------------------------------- scenes

void EngineHost::load_scene(const std::string& name) {
    pending_load_ = PendingLoad{name, 0};
}

void EngineHost::load_scene_in_background(const std::string& name) {
    // A request made later in the frame wins, as the last word of the game.
    pending_load_ = PendingLoad{name, 1};
}

std::shared_ptr<const SceneData> EngineHost::template_data(const std::string& path) {
    if (auto it = template_cache_.find(path); it != template_cache_.end()) return it->second;
    auto file = resources_.resource(path, ".json");
    if (!file) return nullptr;
    // A template that includes itself, directly or through others, would be read without end.
    if (auto on = std::find(reading_templates_.begin(), reading_templates_.end(), path);
        on != reading_templates_.end()) {
        std::string cycle;
        for (; on != reading_templates_.end(); ++on) cycle += *on + " -> ";
        throw TemplateNestingError("templates include each other: " + cycle + path);
    }
    // Each template read inside another is a level more of the tree being read: a chain past
    // the depth limit is refused before it is read, not after the reading has used the stack.
    if (reading_templates_.size() > static_cast<std::size_t>(kMaxObjectDepth)) {
        throw TemplateNestingError("objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                                   " levels (templates included): " + reading_templates_.front() +
                                   " holds templates down to " + path);
    }
    reading_templates_.push_back(path);
    struct Done {
        std::vector<std::string>& stack;
        ~Done() { stack.pop_back(); }
    } done{reading_templates_};
    auto data = std::make_shared<const SceneData>(parse_scene_file(
        *file, registry_, [this](const std::string& p) { return template_data(p); }));
    template_cache_.emplace(path, data);
    return data;
}

std::shared_ptr<const SceneData> EngineHost::scene_data(const std::string& name) {
    if (auto it = scene_cache_.find(name); it != scene_cache_.end()) return it->second;
    auto file = resources_.find("scenes/" + name + ".json");
    if (!file) throw SceneFileError("scenes/" + name + ".json", 0, "", "no such scene");
    auto data = std::make_shared<const SceneData>(parse_scene_file(
        *file, registry_, [this](const std::string& p) { return template_data(p); }));
    scene_cache_.emplace(name, data);
    return data;
}

bool EngineHost::scene_loadable(const std::string& name) {
    try {
        scene_data(name);
        return true;
    } catch (const std::exception& e) {
        fault("-", "scene loader", e.what());
        return false;
    }
}

bool EngineHost::apply_scene(const std::string& name) {
    std::shared_ptr<const SceneData> data;
    try {
        data = scene_data(name);
    } catch (const std::exception& e) {
        // The scene is refused, whatever reading it met; the current one keeps running.
        fault("-", "scene loader", e.what());
        return false;
    }
    tell_watchers_scene_changing(name);
    // The old scene ends with everything it started.
    pointer_->clear_held();
    world_.clear_scene();
    tweens_.clear();
    scheduler_.clear();
    physics_->clear();
    active_scene_ = name;
    expected_scene_.clear();
    scene_time_pending_ = true;
    scene_load_time_ = next_time_;
    trace_event("scene_loaded", {{"scene", name}});
    std::vector<SceneObject*> roots;
    for (const auto& root : data->roots) roots.push_back(&build(root, nullptr));
    return true;
}

bool EngineHost::load_scene_now(const std::string& name) {
    pending_load_.reset();
    return apply_scene(name);
}

void EngineHost::finish_scene_load() {
    if (!pending_load_) return;
    if (pending_load_->frames_left > 0) {
        --pending_load_->frames_left;
        return;
    }
    const std::string name = pending_load_->name;
    pending_load_.reset();
    scene_starting_ = apply_scene(name);
}

// ---------------------------------------------------------------- building objects

namespace {
void build_tree(World& world, const ObjectData& data, SceneObject* parent, SceneObject*& root) {
    SceneObject& obj = world.create(data.name, parent);
    if (!root) root = &obj;
    obj.set_active(data.active);
    obj.set_local_position(data.position);
    obj.set_local_rotation(data.rotation);
    obj.set_local_scale(data.scale);
    obj.press_bindings() = data.press;
    for (const auto& c : data.components) {
        Component& comp = obj.add(*c.type);
        for (const auto& [field, value] : c.fields) field->set(comp, value);
    }
    for (const auto& child : data.children) build_tree(world, child, &obj, root);
}
}  // namespace

SceneObject& EngineHost::build(const ObjectData& data, SceneObject* parent) {
    SceneObject* root = nullptr;
    build_tree(world_, data, parent, root);
    if (root->active()) world_.run_creates(*root);
    return *root;
}

SceneObject& EngineHost::instantiate(const std::string& template_path, SceneObject* parent) {
    std::shared_ptr<const SceneData> data;
    try {
        data = template_data(template_path);
    } catch (const SceneFileError& e) {
        throw_fault(e.what());
    }
    if (!data || data->roots.size() != 1) throw_fault("no template " + template_path);
    return build(data->roots.front(), parent);
}

}  // namespace pk
