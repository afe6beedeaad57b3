// Choosing a face by script and language. Finding its file is the platform's part:
// font_finder_fontconfig.cpp on desktops, app/web/font_finder_web.cpp in the browser.
#include "app/sdl/font_finder.h"

namespace pk::sdl {

// Needs `i` inside the string. At least the lead byte is consumed, even when malformed, so a loop
// over a text always ends.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4) return 0xFFFD;
    // Keeps the lead byte's payload bits: 5, 4 or 3 of them for 1, 2 or 3 further bytes. E3 81 82
    // starts as 3, becomes 0xC1, then 0x3042.
    char32_t cp = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks the sequence is not consumed: the next call reads it as a lead of
        // its own.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

namespace {

bool in(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

struct Scripts {
    bool hebrew = false, kana = false, han = false, cyrillic = false;
};

// Gathers every script present rather than the first one found; choose_face ranks them. CJK
// punctuation and full-width forms count as Han, so a text of those alone still gets a CJK face.
Scripts scripts_of(std::string_view text) {
    Scripts s;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = next_code_point(text, i);
        if (in(c, 0x0590, 0x05FF) || in(c, 0xFB1D, 0xFB4F))
            s.hebrew = true;
        else if (in(c, 0x3040, 0x30FF) || in(c, 0x31F0, 0x31FF) || in(c, 0xFF66, 0xFF9F))
            s.kana = true;
        else if (in(c, 0x4E00, 0x9FFF) || in(c, 0x3400, 0x4DBF) || in(c, 0xF900, 0xFAFF) ||
                 in(c, 0x20000, 0x2FFFF) || in(c, 0x3000, 0x303F) || in(c, 0xFF00, 0xFF65))
            s.han = true;
        else if (in(c, 0x0400, 0x052F))
            s.cyrillic = true;
    }
    return s;
}

}  // namespace

FaceChoice choose_face(std::string_view utf8, const std::string& language,
                       const std::string& font) {
    const Scripts s = scripts_of(utf8);
    FaceChoice face;
    // Hebrew wins over all other letters in a mixed text. Kana means Japanese whatever the
    // language, while Han alone is shared, so there the language decides.
    if (s.hebrew) {
        face = {"Noto Sans Hebrew", "he", "Hebr", true};
    } else if (s.kana || (s.han && language == "ja")) {
        face = {"Noto Sans CJK JP", "ja", "Hani", false};
    } else if (s.han) {
        if (language == "zh-Hant")
            face = {"Noto Sans CJK TC", "zh-tw", "Hani", false};
        else
            face = {"Noto Sans CJK SC", "zh-cn", "Hani", false};
    } else {
        // A Chinese or empty language becomes "en" for text without CJK letters: "zh-Hant" gives
        // "en", "fr" stays "fr".
        const std::string lang = language.empty() || language.rfind("zh", 0) == 0 ? "en" : language;
        face = {"Noto Sans", lang, s.cyrillic ? "Cyrl" : "Latn", false};
    }
    // A named font replaces only the family; language, script and direction still follow the
    // letters.
    if (!font.empty()) face.family = font;
    return face;
}

}  // namespace pk::sdl
