// The animation-controller loader under libFuzzer: each input is a controller file; an
// accepted one has every track sampled across its state, as a player would.
#include <cstdint>
#include <string>

#include "engine/animation_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const pk::AnimationController controller = pk::parse_animation_controller(text);
        for (const auto& state : controller.states) {
            for (const auto& track : state.tracks) {
                for (float t : {0.0f, state.duration / 3, state.duration, state.duration * 2}) {
                    if (track.discrete())
                        (void)track.key_at(t);
                    else
                        (void)track.sample(t);
                }
            }
        }
    } catch (const pk::ControllerError&) {
        // Refused, as most inputs are.
    }
    return 0;
}
