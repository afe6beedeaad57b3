// Finding a face's file in the browser: the cut-down Noto fonts the web build preloads into
// /fonts (web/subset_fonts.py), one file per face the text renderer asks for.
#include <map>

#include "app/sdl/font_finder.h"

namespace pk::sdl {

std::optional<FontFile> find_font(const std::string& family, const std::string&) {
    static const std::map<std::string, std::string> files = {
        {"Noto Sans", "/fonts/NotoSans-Regular.ttf"},
        {"Noto Sans Hebrew", "/fonts/NotoSansHebrew-Regular.ttf"},
        {"Noto Sans CJK JP", "/fonts/NotoSansCJKjp-Regular.otf"},
        {"Noto Sans CJK SC", "/fonts/NotoSansCJKsc-Regular.otf"},
        {"Noto Sans CJK TC", "/fonts/NotoSansCJKtc-Regular.otf"},
    };
    // A family the page does not carry (a scene naming another font) gets Noto Sans, as
    // fontconfig's nearest match would be on a desktop.
    auto it = files.find(family);
    if (it == files.end()) it = files.find("Noto Sans");
    return FontFile{it->second, 0, it->first};
}

}  // namespace pk::sdl
