// Which font draws a text: SDL2_ttf has no font fallback, so the face is chosen from the
// text's letters and the game's language (Hebrew, Japanese, simplified or traditional
// Chinese, else Noto Sans), and found on the system through fontconfig.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pk::sdl {

struct FaceChoice {
    std::string family;    // fontconfig family, e.g. "Noto Sans CJK TC"
    std::string language;  // fontconfig language, e.g. "zh-tw"
    const char* script;    // ISO 15924 for HarfBuzz, e.g. "Hebr"
    bool rtl = false;      // shaped right to left
};

// `language` is the engine's ("he", "ja", "zh-Hant", ...); `font` a family that the text
// element names, or empty.
FaceChoice choose_face(std::string_view utf8, const std::string& language, const std::string& font);

struct FontFile {
    std::string path;
    int index = 0;       // the face inside a collection (.ttc)
    std::string family;  // what fontconfig matched, which may differ from the family asked for
};

// The best installed match for `family` and `language`; nothing when fontconfig finds no font.
std::optional<FontFile> find_font(const std::string& family, const std::string& language);

// Decodes one UTF-8 code point at `i` and moves past it; malformed bytes give U+FFFD.
char32_t next_code_point(std::string_view utf8, std::size_t& i);

}  // namespace pk::sdl
