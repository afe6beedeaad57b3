// Pointer events: press on the top-most collider, drag every frame while down, release
// wherever the pointer goes up.
#include "engine/pointer.h"

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine_host.h"
#include "engine/layout_rect.h"
#include "engine/screen_overlay.h"
#include "engine/sprite.h"

namespace pk {

void Pointer::press(Vec2 screen) {
    events_.push_back({Event::Kind::Press, screen});
}
void Pointer::move(Vec2 screen) {
    events_.push_back({Event::Kind::Move, screen});
}
void Pointer::release() {
    events_.push_back({Event::Kind::Release, position_});
}

namespace {

// The sorting order an object draws with: its sorting group's, else its sprite's.
int draw_order_of(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (auto* g = o->find<SortingGroup>()) return g->order;
    if (auto* s = obj.find<Sprite>()) return s->order;
    return 0;
}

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

ObjectRef Pointer::hit_test(Engine& engine, Vec2 screen) {
    // A finger never touches beyond the screen's edge, whatever coordinates it is handed.
    const Vec2 size = host_of(engine).screen_size();
    if (screen.x < 0 || screen.y < 0 || screen.x >= size.x || screen.y >= size.y) return {};
    // The finger meets what the screen shows: the world through the drawing camera, the
    // screen overlay through the Canvas' own view.
    Camera* camera = host_of(engine).drawing_camera();
    if (!camera) return {};
    const Vec3 w = camera->screen_to_world({screen.x, screen.y, 0});
    const Canvas* canvas = host_of(engine).find_canvas();
    const Vec3 on_canvas = canvas ? canvas->view().screen_to_world({screen.x, screen.y, 0}) : w;
    SceneObject* best = nullptr;
    int best_order = 0;
    auto test = [&](SceneObject& o) {
        const Vec3 at = in_screen_overlay(o) ? on_canvas : w;
        for (auto& c : o.components()) {
            auto* col = dynamic_cast<Collider*>(c.get());
            if (!col || !col->enabled || !col->contains({at.x, at.y})) continue;
            const int order = draw_order_of(o);
            // Later in scene order draws on top among equal orders.
            if (!best || order >= best_order) {
                best = &o;
                best_order = order;
            }
            break;
        }
    };
    engine.world().visit(test, true);
    return best ? best->ref() : ObjectRef{};
}

bool Pointer::press_pending() const {
    for (const Event& e : events_)
        if (e.kind == Event::Kind::Press) return true;
    return false;
}

void Pointer::dispatch(Engine& engine) {
    went_down_ = false;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        switch (e.kind) {
            case Event::Kind::Press: {
                if (down_) break;  // one pointer: a second press while down is ignored
                down_ = true;
                went_down_ = true;
                position_ = e.at;
                held_ = hit_test(engine, e.at);
                if (SceneObject* obj = held_.get()) {
                    tell_components(engine, *obj, [](Component& c) { c.on_press(); });
                    if (SceneObject* still = held_.get()) call_press_bindings(engine, *still);
                }
                break;
            }
            case Event::Kind::Move:
                position_ = e.at;
                break;
            case Event::Kind::Release: {
                if (!down_) break;
                down_ = false;
                const ObjectRef held = std::exchange(held_, {});
                if (SceneObject* obj = held.get())
                    tell_components(engine, *obj, [](Component& c) { c.on_release(); });
                break;
            }
        }
    }
    events_.clear();
    if (down_) {
        if (SceneObject* obj = held_.get())
            if (obj->active()) tell_components(engine, *obj, [](Component& c) { c.on_drag(); });
    }
}

}  // namespace pk
