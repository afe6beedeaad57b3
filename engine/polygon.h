// Plane polygons for colliders: checking an outline, splitting it into the convex pieces
// that the physics can simulate, and the point-in-polygon test that presses use. An
// outline is a closed list of corners in either turning direction, concave or convex.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/math.h"

namespace pk {

// The most corners an outline may have: checking it and cutting it into triangles take time
// that grows much faster than its corners.
inline constexpr std::size_t kMaxOutlineCorners = 256;

// Empty when `outline` is a usable polygon: 3 to kMaxOutlineCorners finite corners, no corner
// twice in a row, and no edge crossing, touching or folding back onto another (so it has an area).
// Otherwise what is wrong.
std::string outline_problem(const std::vector<Vec2>& outline);

// Convex pieces that together cover a usable outline exactly, each with at most
// `max_corners` corners, counter-clockwise. Corners on a straight edge are dropped.
std::vector<std::vector<Vec2>> convex_pieces(const std::vector<Vec2>& outline,
                                             std::size_t max_corners);

// True when `p` lies inside the outline (even-odd rule; a point on an edge may go either way).
bool inside_outline(const std::vector<Vec2>& outline, Vec2 p);

}  // namespace pk
