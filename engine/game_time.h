// Comparing game times. Frame times are sums of the frame step and delays are often
// single-precision, so a due time is reached when the frame time is within a microsecond
// of it: a call due at 6 s runs in the frame of 6 s, never one frame late.
#pragma once

namespace pk {

inline constexpr double kTimeEpsilon = 1e-6;

inline bool time_reached(double now, double due) {
    return now + kTimeEpsilon >= due;
}

}  // namespace pk
