// Finding a face's file on a desktop: fontconfig's best installed match.
#include <fontconfig/fontconfig.h>

#include "app/sdl/font_finder.h"

namespace pk::sdl {

namespace {
// fontconfig's configuration and caches live until FcFini; without it they are left
// behind at exit (and reported as leaks). Made on the first lookup, so shut down last.
struct FontconfigUntilExit {
    bool ok = FcInit() != 0;
    ~FontconfigUntilExit() {
        if (ok) FcFini();
    }
};
}  // namespace

std::optional<FontFile> find_font(const std::string& family, const std::string& language) {
    static const FontconfigUntilExit fontconfig;
    if (!fontconfig.ok) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!language.empty())
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFile> out;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        out = FontFile{reinterpret_cast<const char*>(file), 0, {}};
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out->index = index;
        FcChar8* matched = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch && matched)
            out->family = reinterpret_cast<const char*>(matched);
    }
    FcPatternDestroy(match);
    return out;
}

}  // namespace pk::sdl
