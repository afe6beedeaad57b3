// Reading the page's safe-area insets into the engine (safe_insets.h).
#include "app/web/safe_insets.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

// The insets in CSS pixels, left, top, right, bottom; none where the page cannot say.
// The body is JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, js_safe_insets, (float* out), {
    const insets = window.pipkinSafeInsets ? window.pipkinSafeInsets() : [0, 0, 0, 0];
    for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = insets[i] || 0;
});
// clang-format on

pk::EngineHost* g_engine = nullptr;

void apply() {
    if (!g_engine) return;
    float css[4] = {0, 0, 0, 0};
    js_safe_insets(css);
    // The canvas' backing store has the device's pixels, as the engine's screen does.
    const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    g_engine->set_safe_insets({css[0] * ratio, css[1] * ratio, css[2] * ratio, css[3] * ratio});
}

}  // namespace

namespace pk::web {

void follow_safe_insets(EngineHost& engine) {
    g_engine = &engine;
    apply();
}

}  // namespace pk::web

// The page calls this when its insets may have changed (the phone turned, the window resized).
extern "C" EMSCRIPTEN_KEEPALIVE void pk_web_safe_insets_changed() {
    apply();
}
