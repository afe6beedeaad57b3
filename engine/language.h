// The device's language, reduced to the forms the game distinguishes: a lower-case
// language code, plus "-Hans" or "-Hant" for Chinese when the platform says which.
#pragma once

#include <string>

namespace pk {

// Normalises a platform locale such as "zh_TW", "zh-Hant-HK", "pt_BR", "iw", "in", "EN-us"
// to "zh-Hant", "pt", "he", "id", "en". Plain "zh" stays "zh" (neither script).
std::string normalise_language(const std::string& platform_locale);

// The language the game should use: `override_code` when not empty, otherwise the
// platform's preferred locale (LANGUAGE/LC_ALL/LC_MESSAGES/LANG on Linux), normalised.
std::string system_language(const std::string& override_code);

}  // namespace pk
