// The rule that keeps templates away from a child's finger: the view at any window shape
// from 9:16 to 21:9 stays inside the square of +-960 layout units around the main camera's
// centre, so an object parked wholly outside that square can never be touched or seen.
#pragma once

#include "engine/collider.h"

namespace pk {

inline constexpr float kReachHalfSide = 960;

// True when `box` lies wholly outside the square around `camera_centre`.
inline bool out_of_reach(const WorldBox& box, Vec2 camera_centre) {
    return box.max.x <= camera_centre.x - kReachHalfSide || box.min.x >= camera_centre.x + kReachHalfSide ||
           box.max.y <= camera_centre.y - kReachHalfSide || box.min.y >= camera_centre.y + kReachHalfSide;
}

}  // namespace pk
