// A named object of a scene: a transform in a parent-child hierarchy and a list of
// components. Objects live in the World's slots; game code holds ObjectRef handles.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace pk {

// A press binding from a scene file: on press, call `method` of the object's component of
// type `component` with `argument`.
struct PressBinding {
    std::string component;
    std::string method;
    MethodArg argument;
};

class SceneObject {
public:
    static constexpr const char* kKindName = "object";

    SceneObject(World& world, ObjectId id, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    ObjectId id() const { return id_; }
    ObjectRef ref() const;
    World& world() const { return *world_; }
    Engine& engine() const;
    std::string path() const;  // "Canvas/shape_star"

    // Activity: `active_self` is the object's own flag, `active` also needs every ancestor.
    bool active_self() const { return active_self_; }
    bool active() const;
    void set_active(bool on);
    bool alive() const { return alive_; }

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // A child by name, or by path ("nav_menu/RewardStarNav_ok"), active or not.
    ObjectRef child(std::string_view name_or_path) const;
    // A child by index; out of range is a layout fault.
    ObjectRef child(std::size_t index) const;
    void keep_across_loads();
    bool kept_across_loads() const { return persistent_; }

    // Local transform (relative to the parent): position, rotation about z in degrees, scale.
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) { local_position_ = p; }
    float local_rotation() const { return local_rotation_; }
    void set_local_rotation(float degrees) { local_rotation_ = degrees; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) { local_scale_ = s; }

    // World transform.
    Affine local_matrix() const {
        return Affine::trs(local_position_, local_rotation_, local_scale_);
    }
    Affine world_matrix() const;
    Vec3 position() const;
    void set_position(Vec3 world_position);
    float rotation() const;
    void set_rotation(float world_degrees);
    Vec3 lossy_scale() const { return world_matrix().lossy_scale(); }

    // Components.
    template <class T>
    T* find() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The component of type T; a layout fault when there is none.
    template <class T>
    T& get() const {
        if (auto* t = find<T>()) return *t;
        throw_missing_component(T::describe().name);
    }
    template <class T>
    Ref<T> get_ref() const {
        return Ref<T>(world_, id_, &get<T>());
    }
    template <class T>
    T& add() {
        auto owned = std::make_unique<T>();
        T& c = *owned;
        attach(std::move(owned));
        return c;
    }
    Component& add(const TypeInfo& type);
    Component* find(const std::string& type_name) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    std::vector<PressBinding>& press_bindings() { return press_bindings_; }
    const std::vector<PressBinding>& press_bindings() const { return press_bindings_; }

    // Serial number in creation order (scene-file objects in file order first); finds
    // prefer the oldest match, so a copy never hides the object it was copied from.
    std::uint64_t serial() const { return serial_; }

private:
    friend class World;
    [[noreturn]] void throw_missing_component(const std::string& type) const;
    void attach(std::unique_ptr<Component> c);

    World* world_;
    ObjectId id_;
    std::string name_;
    std::uint64_t serial_ = 0;
    bool active_self_ = true;
    bool alive_ = true;
    bool persistent_ = false;
    bool built_ = false;  // its creation hooks have run (it is in play)
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 local_position_{};
    float local_rotation_ = 0;
    Vec3 local_scale_{1, 1, 1};
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<PressBinding> press_bindings_;
};

template <class T>
Ref<T> Component::ref_as(T* self) const {
    return Ref<T>(&object_->world(), object_->id(), self);
}

}  // namespace pk
