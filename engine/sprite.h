// Pictures on screen: a sprite draws an SVG picture by resource path, tinted by its
// colour; sorting groups and masks decide order and clipping.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace pk {

class Sprite : public Component {
    PK_COMPONENT(Sprite)
public:
    std::string picture;  // resource path without extension: "shapes/shape_star"
    Colour colour;
    int order = 0;        // sorting order; higher draws on top
    std::string mask = "none";  // "none" or "inside" (clipped to the nearest Mask above)
    bool enabled = true;
};

// Gives every sprite and text of its subtree one sorting order, so a piece draws together
// with its face.
class SortingGroup : public Component {
    PK_COMPONENT(SortingGroup)
public:
    int order = 0;
};

// Clips the sprites below it whose mask interaction is "inside" to its layout rectangle.
class Mask : public Component {
    PK_COMPONENT(Mask)
};

}  // namespace pk
