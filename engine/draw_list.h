// What a frame shows, in drawing order, independent of any backend: the SDL backend draws
// it, tests read what is on top and in which colour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace pk {

struct ClipRect {
    float left, bottom, right, top;  // world units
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
    std::optional<ClipRect> clip;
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
};

}  // namespace pk
