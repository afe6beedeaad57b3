// Animation controllers: the named states an AnimationPlayer plays, read from JSON files
// (assets/resources/anim/NAME.json). A file is parsed once per run and shared, read-only,
// by every player that names it.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"

namespace pk {

enum class AnimatedProperty { Position, Rotation, Scale, Alpha, Picture, Active };

// Keys of one property of one target, ascending in time.
struct AnimationTrack {
    std::string target;  // child path; "" is the animated object itself
    AnimatedProperty property = AnimatedProperty::Position;
    Ease ease = Ease::Linear;  // between each pair of keys
    std::vector<float> times;
    std::vector<Vec2> values;           // position and scale: x, y; rotation and alpha: x
    std::vector<std::string> pictures;  // picture keys
    std::vector<char> flags;            // active keys

    bool discrete() const {
        return property == AnimatedProperty::Picture || property == AnimatedProperty::Active;
    }
    // A numeric track's value at `t`: the first key's before it, the last key's after.
    Vec2 sample(float t) const;
    // A switching track's key in force at `t`, or -1 before its first key.
    int key_at(float t) const;
};

struct AnimationState {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::string next;  // where a one-off goes: the file's "next", else the idle state, else nowhere
    std::vector<AnimationTrack> tracks;
};

struct AnimationController {
    std::string idle;  // may be empty
    std::vector<AnimationState> states;
    const AnimationState* state(std::string_view name) const;
};

class ControllerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads controller text; throws ControllerError saying what is wrong and where.
AnimationController parse_animation_controller(const std::string& text);

struct LoadedController {
    std::shared_ptr<const AnimationController> controller;  // null when unreadable
    std::string error;
};
// The controller in `file`, read at most once per run.
const LoadedController& load_animation_controller(const std::filesystem::path& file);

}  // namespace pk
