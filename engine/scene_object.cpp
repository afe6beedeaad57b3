// Scene objects: hierarchy, transforms and components.
#include "engine/scene_object.h"

#include "engine/engine_host.h"
#include "engine/world.h"

namespace pk {

// Answers questions about an object by walking its parent links: its path, whether it is active,
// its world transform. World values are worked out on each call from the local ones, and the world
// setters convert back to parent-relative values before storing. add() makes a component and
// attach() takes ownership of it, calling on the World when it must be created at once.
Engine& Component::engine() const {
    return object_->engine();
}

SceneObject::SceneObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

ObjectRef SceneObject::ref() const {
    return ObjectRef(world_, id_, const_cast<SceneObject*>(this));
}

Engine& SceneObject::engine() const {
    return world_->engine();
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool SceneObject::active() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_self_) return false;
    return alive_;
}

void SceneObject::set_active(bool on) {
    if (active_self_ == on) return;
    const bool was_active = active();
    active_self_ = on;
    // Compares the state of the whole chain, not just this flag: switching an object on beneath an
    // inactive parent runs no creates.
    if (!was_active && active()) world_->run_creates(*this);
}

ObjectRef SceneObject::child(std::string_view name_or_path) const {
    const SceneObject* at = this;
    while (!name_or_path.empty()) {
        const auto slash = name_or_path.find('/');
        const std::string_view part = name_or_path.substr(0, slash);
        const SceneObject* next = nullptr;
        // The first living child of that name is taken and never reconsidered: for "a/b" with two
        // children named a, only the first is searched for b. An empty path returns this object.
        for (auto* c : at->children_) {
            if (c->alive_ && c->name_ == part) {
                next = c;
                break;
            }
        }
        if (!next) return {};
        at = next;
        name_or_path =
            slash == std::string_view::npos ? std::string_view{} : name_or_path.substr(slash + 1);
    }
    return at->ref();
}

ObjectRef SceneObject::child(std::size_t index) const {
    std::size_t n = 0;
    for (auto* c : children_) {
        // Dead children still in the list take no index: with [dead, A, B], index 1 is B.
        if (!c->alive_) continue;
        if (n++ == index) return c->ref();
    }
    throw_fault("child index " + std::to_string(index) + " of " + name_ + " is out of range");
}

void SceneObject::keep_across_loads() {
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    // The whole tree moves, since a child cannot outlive its root's place; a root already
    // persistent is left alone.
    if (!root->persistent_) world_->move_to_persistent(*root);
}

Affine SceneObject::world_matrix() const {
    Affine m = local_matrix();
    // Each parent multiplies from the left, so a point passes through the object's own transform
    // first and the root's last.
    for (const SceneObject* p = parent_; p; p = p->parent_) m = p->local_matrix() * m;
    return m;
}

Vec3 SceneObject::position() const {
    const Affine m = world_matrix();
    return {m.tx, m.ty, m.tz};
}

void SceneObject::set_position(Vec3 p) {
    // The parent's inverse undoes its move, turn and scale, so that position() gives back p.
    local_position_ = parent_ ? parent_->world_matrix().inverse().apply(p) : p;
}

float SceneObject::rotation() const {
    return world_matrix().rotation_degrees();
}

void SceneObject::set_rotation(float world_degrees) {
    local_rotation_ = parent_ ? world_degrees - parent_->rotation() : world_degrees;
}

Component& SceneObject::add(const TypeInfo& type) {
    auto owned = type.make();
    Component& c = *owned;
    attach(std::move(owned));
    return c;
}

Component* SceneObject::find(const std::string& type_name) const {
    for (auto& c : components_)
        if (c->type().name == type_name) return c.get();
    return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    // Set before on_attach(), because Component::engine() goes through object_. `added` stays
    // valid if the hook attaches more components: the vector moves the pointers, not the
    // components.
    c->object_ = this;
    components_.push_back(std::move(c));
    Component& added = *components_.back();
    added.on_attach();
    // A component added to an object already in play is created at once and starts next
    // frame, like one that came with its object.
    if (built_ && active()) world_->create_component(*this, added);
}

void SceneObject::throw_missing_component(const std::string& type) const {
    throw_fault("no " + type + " on " + path());
}

}  // namespace pk
