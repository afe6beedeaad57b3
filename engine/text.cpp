// Description of the text element: the fields scene files set and copies carry; the
// backend's fonts do the drawing.
#include "engine/text.h"

namespace pk {

const TypeInfo& Text::describe() {
    static const TypeInfo info = pk::describe<Text>("Text")
                                     .field("text", &Text::text)
                                     .field("font_size", &Text::font_size, {0, kMaxFontSize})
                                     .field("colour", &Text::colour, {0, 1})
                                     .field("align", &Text::align)
                                     .field("rtl", &Text::rtl)
                                     .field("font", &Text::font)
                                     .field("order", &Text::order)
                                     .field("enabled", &Text::enabled)
                                     .field("box", &Text::box)
                                     .build();
    return info;
}

}  // namespace pk
