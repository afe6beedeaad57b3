// What a finger presses: the top-most collider under it, or, when that is nothing a press
// means anything to, the nearest pressable thing within a few millimetres: a small child's
// finger lands beside a small piece as often as on it.
#include <algorithm>
#include <limits>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine_host.h"
#include "engine/layout_rect.h"
#include "engine/pointer.h"
#include "engine/screen_overlay.h"
#include "engine/sprite.h"

namespace pk {

namespace {

// The sorting order an object draws with: its sorting group's, else its sprite's.
int draw_order_of(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (auto* g = o->find<SortingGroup>()) return g->order;
    if (auto* s = obj.find<Sprite>()) return s->order;
    return 0;
}

// Something a press means anything to: a press binding, or a component of the game's own.
bool pressable(const SceneObject& obj) {
    if (!obj.press_bindings().empty()) return true;
    return std::any_of(obj.components().begin(), obj.components().end(),
                       [](const auto& c) { return !is_engine_part(c->type()); });
}

}  // namespace

ObjectRef Pointer::hit_test(Engine& engine, Vec2 screen) {
    EngineHost& host = host_of(engine);
    // A finger never touches beyond the screen's edge, whatever coordinates it is handed.
    const Vec2 size = host.screen_size();
    if (screen.x < 0 || screen.y < 0 || screen.x >= size.x || screen.y >= size.y) return {};
    // The finger meets what the screen shows: the world through the drawing camera, the
    // screen overlay through the Canvas' own view.
    Camera* camera = host.drawing_camera();
    if (!camera) return {};
    const View world = camera->view();
    const Canvas* canvas = host.find_canvas();
    const View overlay = canvas ? canvas->view() : world;
    const Vec3 w = world.screen_to_world({screen.x, screen.y, 0});
    const Vec3 on_canvas = overlay.screen_to_world({screen.x, screen.y, 0});
    SceneObject* best = nullptr;
    int best_order = 0;
    auto under = [&](SceneObject& o) {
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
    engine.world().visit(under, true);
    if (best && pressable(*best)) return best->ref();

    // Nothing pressable under the finger: the nearest pressable thing within the slack, of
    // those drawn no lower than what the finger is on (a panel over the game covers it).
    SceneObject* near = nullptr;
    float nearest = host.touch_slack();
    int near_order = std::numeric_limits<int>::min();
    auto beside = [&](SceneObject& o) {
        if (!pressable(o)) return;
        const int order = draw_order_of(o);
        if (best && order < best_order) return;
        const bool on_overlay = in_screen_overlay(o);
        const View& view = on_overlay ? overlay : world;
        const Vec3 at = on_overlay ? on_canvas : w;
        const float pixels_per_unit = view.screen.y / (2 * view.half.y);
        for (auto& c : o.components()) {
            auto* col = dynamic_cast<Collider*>(c.get());
            if (!col || !col->enabled) continue;
            const float pixels = col->distance({at.x, at.y}) * pixels_per_unit;
            if (pixels < nearest || (pixels == nearest && near && order >= near_order)) {
                near = &o;
                nearest = pixels;
                near_order = order;
            }
        }
    };
    engine.world().visit(beside, true);
    if (near) return near->ref();
    return best ? best->ref() : ObjectRef{};
}

}  // namespace pk
