// The scene loader under libFuzzer: each input is a scene file (and the templates it may
// include, fuzz_assets.h), loaded as the game loads a scene and, when accepted, played for a
// few frames. A refusal is the expected outcome of
// most inputs; a crash, a leak or an exception past the loader is a finding.
#include "fuzz/fuzz_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& assets = pk::fuzz::assets();
    assets.write_input("scenes/Fuzz.json", data, size);
    auto engine = assets.engine();
    if (engine->load_scene_now("Fuzz")) pk::fuzz::FuzzAssets::play(*engine);
    return 0;
}
