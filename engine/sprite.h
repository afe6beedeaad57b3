// Pictures on screen: a sprite draws an SVG picture by resource path, tinted by its
// colour; sorting groups and masks decide order and clipping.
#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace pk {

// Whether a sprite is clipped by the masks of its scope (see Mask).
enum class MaskInteraction { None, Inside };
const EnumInfo& describe_enum(MaskInteraction);

class Sprite : public Component {
    PK_COMPONENT(Sprite)
public:
    std::string picture;  // resource path without extension: "shapes/shape_star"
    Colour colour;
    int order = 0;  // sorting order; higher draws on top
    MaskInteraction mask = MaskInteraction::None;
    bool enabled = true;
};

// The axis-aligned world box around the pictures that `obj` and its active children show
// (sprites with a picture, at some alpha); none when they show none.
std::optional<Bounds> picture_bounds(const SceneObject& obj);

// Gives every sprite and text of its subtree one sorting order, so a piece draws together
// with its face.
class SortingGroup : public Component {
    PK_COMPONENT(SortingGroup)
public:
    int order = 0;
};

// Clips the sprites of its scope whose mask interaction is "inside" to its shape: the alpha
// of its picture, placed like a sprite's (centred, moved, turned and scaled with its object),
// or without a picture its layout rectangle. Its scope is the subtree of its object's parent
// (the whole scene for a root): a glass clips its liquid with a mask on a child of the
// glass, a meal its food with a mask beside the food's slots. Masks of one scope clip
// together (their union); a nearer scope's masks replace a farther one's. A mask draws
// nothing itself.
class Mask : public Component {
    PK_COMPONENT(Mask)
public:
    std::string picture;  // resource path without extension; empty: the layout rectangle
    bool enabled = true;

    void on_attach() override;
    void on_detach() override;
};

}  // namespace pk
