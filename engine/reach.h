// The rule that keeps templates away from a child's finger: the view at any window shape
// from 9:16 to 21:9 stays inside the square of +-960 layout units around the main camera's
// centre, so an object parked wholly outside that square can never be touched or seen.
#pragma once

#include <string>

#include "engine/collider.h"

namespace pk {

inline constexpr float kReachHalfSide = 960;

// True when `box` lies wholly outside the square around `camera_centre`.
bool out_of_reach(const WorldBox& box, Vec2 camera_centre);

// The first enabled collider in the active part of `root`'s subtree that reaches into the
// square around the object "Main Camera", described as "path (x A to B, y C to D)"; empty
// when every one lies outside it, or when the scene has no "Main Camera".
std::string collider_within_reach(const SceneObject& root);

}  // namespace pk
