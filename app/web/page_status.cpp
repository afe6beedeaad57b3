// window.pipkinStatus: written from the frame loop, read by the page's tests and benchmarks;
// and the questions a test may ask the running game (where an object is, or every object of
// a name, and what a setting holds).
// Positions are given as fractions of the engine's screen, so a reader maps them onto the
// canvas' box whatever the device pixel ratio.
#include "app/web/page_status.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "app/headless_driver.h"

namespace {

// EM_JS rather than EM_ASM: its body may hold commas and needs no $0 placeholders, which
// -Wpedantic refuses. The bodies are JavaScript, which the C++ formatter would break (===).
// clang-format off
EM_JS(void, js_publish_scene, (const char* name), {
    const status = window.pipkinStatus;
    status.scene = UTF8ToString(name);
    status.scenes.push(status.scene);
});

EM_JS(void, js_publish_frame, (int presented, double time, double scene_time, double work_ms), {
    const status = window.pipkinStatus;
    if (presented && status.firstFrameMs === null) status.firstFrameMs = performance.now();
    status.frames++;
    status.time = time;
    if (work_ms > 50 && status.slowFrames.length < 500) {
        status.slowFrames.push([status.scenes.length - 1, status.scene,
                                Math.round(scene_time * 100) / 100, Math.round(work_ms)]);
    }
});

EM_JS(void, js_publish_located, (int found, float x, float y), {
    window.pipkinStatus.located = found ? [x, y] : null;
});

EM_JS(void, js_publish_located_every, (const float* xy, int count), {
    const located = [];
    for (let i = 0; i < count; ++i) located.push([HEAPF32[(xy >> 2) + 2 * i], HEAPF32[(xy >> 2) + 2 * i + 1]]);
    window.pipkinStatus.located = located;
});
// clang-format on

pk::EngineHost* g_engine = nullptr;
std::string g_published_scene;

}  // namespace

namespace pk::web {

void publish_frame(EngineHost& engine, bool presented, double work_ms) {
    g_engine = &engine;
    if (engine.active_scene() != g_published_scene) {
        g_published_scene = engine.active_scene();
        js_publish_scene(g_published_scene.c_str());
    }
    js_publish_frame(presented ? 1 : 0, engine.time(), engine.time_since_scene_load(), work_ms);
}

}  // namespace pk::web

// Writes [x, y] (fractions of the screen from its top-left corner) of the active object
// `name` to window.pipkinStatus.located, or null when there is no such object or camera.
extern "C" EMSCRIPTEN_KEEPALIVE void pk_web_locate(const char* name) {
    pk::EngineHost* engine = g_engine;
    const auto screen = engine ? pk::app::HeadlessDriver(*engine).screen_of(name) : std::nullopt;
    if (!screen) {
        js_publish_located(0, 0, 0);
        return;
    }
    const pk::Vec2 size = engine->screen_size();
    js_publish_located(1, screen->x / size.x, screen->y / size.y);
}

// The same for every active object named `name`, in scene order: a list of [x, y], empty
// when there is none (pieces of one kind share their name).
extern "C" EMSCRIPTEN_KEEPALIVE void pk_web_locate_every(const char* name) {
    std::vector<float> xy;
    if (pk::EngineHost* engine = g_engine) {
        const pk::Vec2 size = engine->screen_size();
        engine->world().visit(
            [&](pk::SceneObject& o) {
                if (o.name() != name) return;
                if (const auto at = engine->screen_point_of(o)) {
                    xy.push_back(at->x / size.x);
                    xy.push_back(at->y / size.y);
                }
            },
            true);
    }
    js_publish_located_every(xy.data(), static_cast<int>(xy.size() / 2));
}

// The stored value of setting `key`, or -1 when the store has no such key.
extern "C" EMSCRIPTEN_KEEPALIVE int pk_web_setting(const char* key) {
    if (g_engine == nullptr || !g_engine->settings().has_key(key)) return -1;
    return g_engine->settings().get_int(key, -1);
}
