// window.pipkinStatus: written from the frame loop, read by the page's tests and benchmarks;
// and the two questions a test may ask the running game (where an object is, what a setting
// holds).
// Positions are given as fractions of the engine's screen, so a reader maps them onto the
// canvas' box whatever the device pixel ratio.
#include "app/web/page_status.h"

#include <emscripten.h>

#include <string>

#include "app/headless_driver.h"

namespace {

// EM_JS rather than EM_ASM: its body may hold commas and needs no $0 placeholders, which
// -Wpedantic refuses.
// The body is JavaScript, which the C++ formatter would break (=== and regular expressions).
// clang-format off
EM_JS(void, js_publish_scene, (const char* name), {
    const status = window.pipkinStatus;
    status.scene = UTF8ToString(name);
    status.scenes.push(status.scene);
});
// clang-format on

// The body is JavaScript, which the C++ formatter would break (=== and regular expressions).
// clang-format off
EM_JS(void, js_publish_frame, (int presented), {
    const status = window.pipkinStatus;
    if (presented && status.firstFrameMs === null) status.firstFrameMs = performance.now();
    status.frames++;
});
// clang-format on

// The body is JavaScript, which the C++ formatter would break (=== and regular expressions).
// clang-format off
EM_JS(void, js_publish_located, (int found, float x, float y), {
    window.pipkinStatus.located = found ? [x, y] : null;
});
// clang-format on

pk::EngineHost* g_engine = nullptr;
std::string g_published_scene;

}  // namespace

namespace pk::web {

void publish_frame(EngineHost& engine, bool presented) {
    g_engine = &engine;
    if (engine.active_scene() != g_published_scene) {
        g_published_scene = engine.active_scene();
        js_publish_scene(g_published_scene.c_str());
    }
    js_publish_frame(presented ? 1 : 0);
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

// The stored value of setting `key`, or -1 when the store has no such key.
extern "C" EMSCRIPTEN_KEEPALIVE int pk_web_setting(const char* key) {
    if (g_engine == nullptr || !g_engine->settings().has_key(key)) return -1;
    return g_engine->settings().get_int(key, -1);
}
