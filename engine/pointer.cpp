// The fingers' events, dispatched in the order they came: a press to what the finger touches,
// drags of what each finger holds every frame, a release wherever the finger goes up.
#include "engine/pointer.h"

#include <algorithm>

#include "engine/engine_host.h"

namespace pk {

void Pointer::press(Vec2 screen, Finger finger) {
    events_.push_back({Event::Kind::Press, finger, screen});
}
void Pointer::move(Vec2 screen, Finger finger) {
    events_.push_back({Event::Kind::Move, finger, screen});
}
void Pointer::release(Finger finger) {
    events_.push_back({Event::Kind::Release, finger, {}});
}
void Pointer::release_all() {
    std::vector<Finger> fingers;
    for (const Down& d : down_) fingers.push_back(d.finger);
    for (const Event& e : events_)
        if (e.kind == Event::Kind::Press) fingers.push_back(e.finger);
    for (const Finger f : fingers) release(f);
}

ObjectRef Pointer::held(Finger finger) const {
    for (const Down& d : down_)
        if (d.finger == finger) return d.held;
    return {};
}

void Pointer::clear_held() {
    for (Down& d : down_) d.held = {};
}

bool Pointer::press_pending() const {
    return std::any_of(events_.begin(), events_.end(),
                       [](const Event& e) { return e.kind == Event::Kind::Press; });
}

Pointer::Down* Pointer::find(Finger finger) {
    for (Down& d : down_)
        if (d.finger == finger) return &d;
    return nullptr;
}

namespace {

void call_press_bindings(Engine& engine, SceneObject& obj) {
    for (const auto& b : obj.press_bindings()) {
        Component* c = obj.find(b.component);
        const MethodInfo* m = c ? c->type().method(b.method) : nullptr;
        host_of(engine).guarded(&obj, b.component.c_str(), [&] {
            if (!m) throw_fault("no " + b.component + "." + b.method + " for the press binding");
            m->call(*c, b.argument);
        });
    }
}

template <class Hook>
void tell_components(Engine& engine, SceneObject& obj, Hook hook) {
    const ObjectId id = obj.id();
    for (std::size_t i = 0; i < obj.components().size(); ++i) {
        if (!engine.world().get(id)) return;  // a hook destroyed the object
        Component& c = *obj.components()[i];
        if (!c.started()) continue;
        host_of(engine).guarded(&obj, c.type().name.c_str(), [&] { hook(c); });
    }
}

}  // namespace

template <class Hook>
void Pointer::tell(Engine& engine, const Down& down, Hook hook) {
    SceneObject* obj = down.held.get();
    if (!obj) return;
    current_ = down.at;
    tell_components(engine, *obj, hook);
    current_.reset();
}

void Pointer::dispatch(Engine& engine) {
    went_down_ = false;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        switch (e.kind) {
            case Event::Kind::Press: {
                if (find(e.finger)) break;  // that finger is down already
                went_down_ = true;
                last_ = e.at;
                Down down{e.finger, e.at, e.at, hit_test(engine, e.at)};
                // What another finger holds stays with it.
                for (const Down& other : down_)
                    if (down.held && other.held == down.held) down.held = {};
                down_.push_back(down);
                tell(engine, down, [](Component& c) { c.on_press(); });
                if (SceneObject* still = down.held.get()) call_press_bindings(engine, *still);
                break;
            }
            case Event::Kind::Move:
                if (Down* d = find(e.finger)) {
                    d->at = e.at;
                    last_ = e.at;
                }
                break;
            case Event::Kind::Release: {
                Down* d = find(e.finger);
                if (!d) break;
                const Down up = *d;
                std::erase_if(down_, [&](const Down& o) { return o.finger == up.finger; });
                // The last move before the release is applied before it: a flick lets the
                // piece go, and is judged, where the finger left it.
                if (SceneObject* obj = up.held.get();
                    obj && obj->active() && up.at != up.dragged_at)
                    tell(engine, up, [](Component& c) { c.on_drag(); });
                tell(engine, up, [](Component& c) { c.on_release(); });
                break;
            }
        }
    }
    events_.clear();
    // A hook may end a finger's hold (a scene load clears them) but not add fingers.
    for (std::size_t i = 0; i < down_.size(); ++i) {
        SceneObject* obj = down_[i].held.get();
        if (!obj || !obj->active()) continue;
        tell(engine, down_[i], [](Component& c) { c.on_drag(); });
        if (i < down_.size()) down_[i].dragged_at = down_[i].at;
    }
}

}  // namespace pk
