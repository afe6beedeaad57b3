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

// Worlds are known by a serial number that is never reused, so a handle kept in a static
// (the surviving music component, say) can never reach into a world that is gone, nor into
// a newer world built at the same address.
std::uint64_t world_serial(const World* world);
// Resolves an id through the live world with that serial; null when either is gone.
SceneObject* resolve(std::uint64_t world, ObjectId id);

// A weak handle to a scene object (T = SceneObject) or to one of its components.
// Using an empty handle throws a layout fault.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(const World* world, ObjectId id, T* target)
        : world_(world_serial(world)), id_(id), target_(target) {}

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

    friend bool operator==(const Ref& a, const Ref& b) {
        return a.id_ == b.id_ && a.target_ == b.target_;
    }

private:
    std::uint64_t world_ = 0;
    ObjectId id_{};
    T* target_ = nullptr;
};

using ObjectRef = Ref<SceneObject>;

}  // namespace pk
