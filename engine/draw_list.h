// What a frame shows, in drawing order, independent of any backend: the SDL backend draws
// it, tests read what is on top and in which colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace pk {

// One mask's shape: the alpha of a picture (or, without one, a filled rectangle) of `size`
// at scale 1, centred on `transform`.
struct MaskShape {
    ObjectId object;
    const std::string* picture = nullptr;
    Vec2 size{};
    Affine transform;
};

// The masks that clip an item together: shapes [first, first + count) of DrawList::mask_shapes.
struct MaskGroup {
    std::uint32_t first = 0, count = 0;
};

struct DrawItem {
    enum class Kind { Sprite, Text };
    Kind kind = Kind::Sprite;
    ObjectId object;
    const std::string* picture = nullptr;  // sprites and particles: resource path
    Vec2 size{};                           // picture or text box size at scale 1
    Affine transform;                      // world transform of the item's centre
    Colour colour;
    int order = 0;
    std::uint32_t sequence = 0;  // position in scene order, for ties
    int mask = -1;               // index into DrawList::masks; -1 when unclipped
    // Text only.
    const std::string* text = nullptr;
    float font_size = 0;
    int align = 0;  // -1 left, 0 centre, 1 right
    bool rtl = false;
    const std::string* font = nullptr;
};

struct DrawList {
    bool has_camera = false;
    Vec3 camera_position{};
    float camera_size = 400;  // half the visible height in world units (the camera's view)
    Colour background{};
    std::vector<DrawItem> items;  // back to front
    std::vector<MaskGroup> masks;
    std::vector<MaskShape> mask_shapes;

    // The objects whose masks clip `item`, none when it is unclipped.
    std::vector<ObjectId> masked_by(const DrawItem& item) const;
};

}  // namespace pk
