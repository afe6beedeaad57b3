// The base of every component: engine parts (Sprite, Camera, ...) and the game's own
// (Game_2_Script, ...). The engine calls the hooks; all of them are optional.
#pragma once

#include <string>

#include "engine/handle.h"
#include "engine/type_info.h"

namespace pk {

class Engine;
class Routine;

class Component {
public:
    static constexpr const char* kKindName = "component";

    virtual ~Component() = default;
    virtual const TypeInfo& type() const = 0;

    // When its object is created or copied (active objects only; an inactive one is
    // created on its first activation).
    virtual void on_create() {}
    // Once, at the start of the frame after creation, before its first frame step.
    virtual void on_start() {}
    virtual void on_frame() {}
    virtual void on_press() {}
    // Every frame while the pointer that pressed the object stays down, wherever it is.
    virtual void on_drag() {}
    virtual void on_release() {}
    // A trigger contact with `other` began; both sides are told.
    virtual void on_trigger(SceneObject& /*other*/) {}
    // Engine parts use these to join and leave their subsystem.
    virtual void on_attach() {}
    virtual void on_detach() {}

    SceneObject& object() const { return *object_; }
    Engine& engine() const;
    // A handle to this component that becomes empty when its object is destroyed.
    template <class T>
    Ref<T> ref_as(T* self) const;

    // Delayed and repeated calls of a described method; they end with the scene or with
    // this component's object.
    void invoke(const std::string& method, float delay_seconds);
    void invoke_repeating(const std::string& method, float first_seconds, float every_seconds);
    // Starts a waiting routine at once; it runs until its first wait before this returns.
    // It belongs to the scene and also ends quietly if this component's object is destroyed.
    void start_routine(Routine routine);

    bool started() const { return started_; }

private:
    friend class World;
    friend class SceneObject;
    friend class EngineHost;
    SceneObject* object_ = nullptr;
    bool created_ = false;
    bool started_ = false;
};

}  // namespace pk
