// The Penner easing curves, by their usual names ("linear", "easeOutBack", ...).
#pragma once

#include <optional>
#include <string_view>

namespace pk {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Progress t in [0, 1] to eased progress; ease(e, 0) == 0 and ease(e, 1) == 1 for every
// curve (Back and Elastic overshoot in between).
float ease(Ease e, float t);

// "easeOutBack" -> Ease::OutBack; "linear" -> Ease::Linear. Unknown names give nothing.
std::optional<Ease> ease_from_name(std::string_view name);
const char* ease_name(Ease e);

}  // namespace pk
