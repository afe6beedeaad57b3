// A text element: words on screen in the device's language, drawn by the backend's fonts.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace pk {

// Far beyond any label, and small enough that a glyph's raster stays a sane allocation.
inline constexpr float kMaxFontSize = 1000;

class Text final : public Component {
    PK_COMPONENT(Text)
public:
    std::string text;
    float font_size = 32;  // layout units; a file may give at most kMaxFontSize
    Colour colour{0.227f, 0.173f, 0.310f, 1.0f};  // the outline colour of our pictures
    std::string align = "center";                 // "left", "center" or "right"
    bool rtl = false;                             // laid out right to left (Hebrew)
    std::string font;  // empty: chosen by the backend from the text's script
    int order = 0;
    bool enabled = true;
    // Box the text is laid out in, in layout units at scale 1 (the layout rectangle's size
    // wins when the object has one).
    Vec2 box{400, 60};
};

}  // namespace pk
