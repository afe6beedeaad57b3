// The art check of pipkin-play --check: every SVG picture under the asset roots rasterised
// as the window rasterises it and looked at for what a child would see broken.
//
// - Content that touches the edge of the picture's own box is sliced off there. A picture
//   meant to run on to the screen's edge (a background, a ground band, a strip of bushes)
//   names the sides it may reach on its root: data-reaches-edge="left right bottom", or "all".
// - Dashes drawn with stroke-dasharray: the loader draws them from memory it never wrote, with
//   stray lines that come and go.
// - A picture large enough to be drawn in tiles must look the same in tiles as whole: the
//   loader draws a long slanted edge a little off, differently in each tile, and the seam
//   shows as a step.
#pragma once

#include <filesystem>
#include <vector>

#include "app/scene_checker.h"

namespace pk::app {

std::vector<CheckFinding> check_pictures(const std::vector<std::filesystem::path>& roots);

}  // namespace pk::app
