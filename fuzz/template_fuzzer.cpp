// The template loader under libFuzzer: each input is the template "Fuzz/Input" (and the
// templates it may include, fuzz_assets.h), included by a scene and copied at run time (it
// may include itself or the real templates).
#include "fuzz/fuzz_assets.h"

namespace {
constexpr const char* kHost = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"template": "Fuzz/Input"}]},
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 400}]}]})";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& assets = pk::fuzz::assets();
    static const bool host_written = (assets.write("scenes/FuzzHost.json", kHost), true);
    (void)host_written;
    assets.write_input("resources/Fuzz/Input.json", data, size);
    auto engine = assets.engine();
    if (engine->load_scene_now("FuzzHost")) {
        engine->guarded(nullptr, "fuzz",
                        [&] { engine->instantiate("Fuzz/Input", &*engine->find("Canvas")); });
        pk::fuzz::FuzzAssets::play(*engine);
    }
    return 0;
}
