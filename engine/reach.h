// The rule that keeps templates away from a child's finger (parked_out_of_reach, collider.h)
// applied to a whole template: every enabled collider of its active subtree must lie wholly
// outside the square of kOutOfReach around the main camera's centre.
#pragma once

#include <string>

#include "engine/collider.h"
#include "engine/view.h"

namespace pk {

// The first enabled collider in the active part of `root`'s subtree that reaches into the
// square around the object "Main Camera", described as "path (x A to B, y C to D)"; empty
// when every one lies outside it, or when the scene has no "Main Camera".
std::string collider_within_reach(const SceneObject& root);

}  // namespace pk
