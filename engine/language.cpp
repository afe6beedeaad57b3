// Reducing platform locales to the language forms the game distinguishes. Platforms spell
// the same language many ways ("zh_TW", "zh-Hant-HK", "zh-Hant" + "TW", legacy "iw"), so
// everything goes through normalise_language.
#include "engine/language.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/ascii_case.h"

namespace pk {
namespace {

bool is_language_code(const std::string& code) {
    if (code.size() < 2 || code.size() > 8) {
        return false;
    }
    for (char c : code) {
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    return true;
}

// "zh-Hant-HK" -> {"zh", "hant", "hk"}.
std::vector<std::string> lower_subtags(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find_first_of("-_", start);
        out.push_back(lower_ascii(text.substr(start, end - start)));
        if (end == std::string_view::npos) {
            return out;
        }
        start = end + 1;
    }
}

// For Chinese the script decides when it is given; a region only when it is not.
std::string chinese_variant(const std::vector<std::string>& subtags) {
    for (const std::string& tag : subtags) {
        if (tag == "hant") {
            return "zh-Hant";
        }
        if (tag == "hans") {
            return "zh-Hans";
        }
    }
    for (const std::string& tag : subtags) {
        if (tag == "tw" || tag == "hk" || tag == "mo") {
            return "zh-Hant";
        }
        if (tag == "cn" || tag == "sg") {
            return "zh-Hans";
        }
    }
    return "zh";
}

}  // namespace

std::string normalise_language(const std::string& platform_locale) {
    // "de_DE.UTF-8@euro": the encoding and the modifier say nothing about the language.
    std::string_view text = platform_locale;
    text = text.substr(0, text.find_first_of(".@"));
    const std::vector<std::string> subtags = lower_subtags(text);
    std::string language = subtags.front();
    // "C", "POSIX" and anything that is no language code mean the default language.
    if (!is_language_code(language) || language == "posix") {
        return "en";
    }
    // Codes ISO withdrew that older platforms (Android among them) still report.
    if (language == "iw") {
        return "he";
    }
    if (language == "in") {
        return "id";
    }
    if (language == "ji") {
        return "yi";
    }
    if (language == "zh") {
        return chinese_variant(subtags);
    }
    return language;
}

std::string system_language(const std::string& override_code) {
    if (!override_code.empty()) {
        return normalise_language(override_code);
    }
    // LANGUAGE is a list of preferences, "fr_CA:fr:en"; the first entry is the one wanted.
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view preferences(list);
        while (!preferences.empty()) {
            const size_t colon = preferences.find(':');
            const std::string_view first = preferences.substr(0, colon);
            if (!first.empty()) {
                return normalise_language(std::string(first));
            }
            if (colon == std::string_view::npos) {
                break;
            }
            preferences.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return normalise_language(value);
        }
    }
    return "en";
}

}  // namespace pk
