// Generational handles. An id is a slot index plus a generation (0 means empty), so a
// handle to a destroyed object can never reach a newer object in the same slot.
#pragma once

#include <cstdint>
#include <string>

#include "engine/fault.h"

namespace pk {

class SceneObject;
class World;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Resolves an id through the world; null when the object is gone.
SceneObject* resolve(const World* world, ObjectId id);

// A weak handle to a scene object (T = SceneObject) or to one of its components.
// Using an empty handle throws a layout fault.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(const World* world, ObjectId id, T* target) : world_(world), id_(id), target_(target) {}

    // The target, or null when the object is gone.
    T* get() const { return resolve(world_, id_) ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }
    ObjectId id() const { return id_; }

    T& checked() const {
        T* t = get();
        if (!t) throw_fault(std::string("missing ") + T::kKindName);
        return *t;
    }

    template <class U>
    friend class Ref;
    template <class U>
    Ref(const Ref<U>& other) : world_(other.world_), id_(other.id_), target_(other.target_) {}

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_ && a.target_ == b.target_; }

private:
    const World* world_ = nullptr;
    ObjectId id_{};
    T* target_ = nullptr;
};

using ObjectRef = Ref<SceneObject>;

}  // namespace pk
