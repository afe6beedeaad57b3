// The small platform services, each through a table of cases: which links may be opened,
// how platform locales reduce to the game's languages, how HTML colours parse, and what the
// usage-statistics switchboard keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/html_colour.h"
#include "engine/language.h"
#include "engine/url_opener.h"
#include "engine/usage_stats.h"

namespace pk {
namespace {

// Table-driven checks: each table test fills a local array of inputs and expected results, then
// one loop calls the function and prints the offending input on failure, so a new case is one more
// row. The locale test also needs a fixture, because it writes process-wide environment variables
// that other tests could see. The usage-statistics tests run over the shared kSwitches list, whose
// order must match both the table of names and the enum's own ordering.
TEST(UrlAllowed, OpensOnlyTheParentsPagesSchemes) {
    struct Case {
        // A std::string rather than a char pointer, because one row holds a NUL in the middle.
        // That row passes its length, 29: 24 characters up to the slash, the NUL, then "tail".
        // Without the length the text would end at the slash.
        std::string url;
        bool allowed;
    };
    // The scheme matches in any letter case but must match whole, so "httpss" and "xhttps" fail,
    // and "https:" with nothing after it fails too. The last rows put a space, a line break, a
    // tab, a NUL, a DEL or a two-byte UTF-8 control character into links that otherwise have an
    // allowed scheme.
    const Case cases[] = {
        {"mailto:support@example.invalid?subject=Pipkin%20Play%20-%20Feedback&body=", true},
        {"market://details?id=com.marwick.pipkinplay", true},
        {"amzn://apps/android?p=com.marwick.pipkinplay", true},
        {"https://store.example.invalid/store/apps/details?id=com.marwick.pipkinplay", true},
        {"HTTPS://maker.example.invalid/privacy.aspx", true},
        {"MailTo:someone@example.invalid", true},
        {"Market://details?id=x", true},
        {"AMZN://apps/android?p=x", true},
        {"http://maker.example.invalid/privacy.aspx", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"data:text/html,<b>hi</b>", false},
        {"ftp://example.invalid/", false},
        {"httpss://example.invalid/", false},
        {"xhttps://example.invalid/", false},
        {"", false},
        {":", false},
        {"https:", false},
        {"//example.invalid/no-scheme", false},
        {"maker.example.invalid/terms.aspx", false},
        {" https://example.invalid/", false},
        {"https://example.invalid/a b", false},
        {"https://example.invalid/\n", false},
        {"https://example.invalid/\r\nX: y", false},
        {"https://example.invalid/\t", false},
        {std::string("https://example.invalid/\0tail", 29), false},
        {"https://example.invalid/\x7f", false},
        {"https://example.invalid/\xc2\x85", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(url_allowed(c.url), c.allowed) << "\"" << c.url << "\"";
    }
}

TEST(NormaliseLanguage, ReducesPlatformLocalesToTheGamesLanguages) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Encoding and modifier suffixes are dropped: "de_DE.UTF-8@euro" gives "de". The old codes
    // "in", "iw" and "ji" become "id", "he" and "yi". Only Chinese keeps a script, so "sr-Latn-RS"
    // is plain "sr", while "zh-Hant-CN" stays "zh-Hant" although its region alone would give
    // "zh-Hans".
    const Case cases[] = {
        // The languages with their own labels, as the platforms spell them.
        {"es", "es"},
        {"es_ES", "es"},
        {"ca-ES", "ca"},
        {"cs_CZ", "cs"},
        {"nl-NL", "nl"},
        {"nl_BE", "nl"},
        {"fr_FR.UTF-8", "fr"},
        {"fr-CA", "fr"},
        {"de", "de"},
        {"de_DE.UTF-8@euro", "de"},
        {"de_AT@euro", "de"},
        {"id_ID", "id"},
        {"in", "id"},
        {"in_ID", "id"},
        {"it_IT", "it"},
        {"pl-PL", "pl"},
        {"pt", "pt"},
        {"pt_BR", "pt"},
        {"pt-PT", "pt"},
        {"sv_SE", "sv"},
        {"af_ZA", "af"},
        {"hu_HU", "hu"},
        {"ru_RU.KOI8-R", "ru"},
        {"ja_JP.eucJP", "ja"},
        {"he_IL", "he"},
        {"iw", "he"},
        {"iw_IL", "he"},
        {"ji", "yi"},
        // Chinese: the script decides when given, the region otherwise, neither stays "zh".
        {"zh-Hans", "zh-Hans"},
        {"zh_CN", "zh-Hans"},
        {"zh_CN.GB18030", "zh-Hans"},
        {"zh-Hans-CN", "zh-Hans"},
        {"zh_SG", "zh-Hans"},
        {"ZH-hans", "zh-Hans"},
        {"zh-Hant", "zh-Hant"},
        {"zh_TW", "zh-Hant"},
        {"zh_TW.Big5", "zh-Hant"},
        {"zh_HK", "zh-Hant"},
        {"zh-MO", "zh-Hant"},
        {"zh-Hant-HK", "zh-Hant"},
        {"zh-Hant-CN", "zh-Hant"},
        {"zh-Hans-TW", "zh-Hans"},
        {"zh", "zh"},
        {"zh_US", "zh"},
        // Everything else keeps its code, lower-cased; the labels fall back to English.
        {"en", "en"},
        {"en_US.UTF-8", "en"},
        {"EN-us", "en"},
        {"en_GB", "en"},
        {"sr-Latn-RS", "sr"},
        {"tlh", "tlh"},
        {"eo", "eo"},
        {"ko_KR", "ko"},
        // No language at all.
        {"C", "en"},
        {"C.UTF-8", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"_US", "en"},
        {"12", "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normalise_language(c.locale), c.language) << "\"" << c.locale << "\"";
    }
}

// Sets the locale variables for one case and puts the old values back afterwards.
class SystemLanguage : public ::testing::Test {
protected:
    // An index here is also the index into saved_, and the loops in SetUp and TearDown count to 4,
    // so a name added here needs both changed.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            const char* v = std::getenv(kNames[i]);
            // The value is copied into a string because the pointer from getenv may stop being
            // valid once setenv changes the variable. A null pointer becomes nullopt, which keeps
            // "unset" apart from "set but empty".
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
        }
    }
    // GoogleTest runs this even after a failed assertion in the test body, so a failing row does
    // not leave its locale behind for later tests.
    void TearDown() override {
        for (int i = 0; i < 4; ++i) {
            put(kNames[i], saved_[i]);
        }
    }
    static void put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            // The last argument, 1, makes setenv replace an existing value; with 0 the rows after
            // the first would keep the old one.
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::optional<std::string> saved_[4];
};

TEST_F(SystemLanguage, ReadsTheLocaleVariablesInOrder) {
    using Env = std::optional<std::string>;
    struct Case {
        Env language, lc_all, lc_messages, lang;
        const char* override_code;
        const char* expected;
    };
    const Env unset;
    // LANGUAGE is a colon-separated list whose first usable entry wins: "fr_CA:fr:en" gives "fr",
    // and the leading colon in ":pt_BR:en" is passed over to give "pt". In the last two rows the
    // override beats the variables, and it is normalised as well: "zh_CN" gives "zh-Hans".
    const Case cases[] = {
        {"fr_CA:fr:en", "de_DE.UTF-8", "it_IT", "es_ES", "", "fr"},
        {":pt_BR:en", "de_DE.UTF-8", unset, unset, "", "pt"},
        {"", "de_DE.UTF-8", "it_IT", "es_ES", "", "de"},
        {unset, unset, "zh_TW.UTF-8", "es_ES", "", "zh-Hant"},
        {unset, "", "", "iw_IL.UTF-8", "", "he"},
        {unset, unset, unset, "C.UTF-8", "", "en"},
        {unset, unset, unset, unset, "", "en"},
        {"fr", "fr_FR", "fr_FR", "fr_FR", "ja", "ja"},
        {"fr", unset, unset, unset, "zh_CN", "zh-Hans"},
    };
    // Each row writes or unsets all four variables, so nothing from the row before or from the
    // machine's own locale reaches the call. The rows share one process, so system_language must
    // read the environment afresh each time.
    for (const Case& c : cases) {
        put("LANGUAGE", c.language);
        put("LC_ALL", c.lc_all);
        put("LC_MESSAGES", c.lc_messages);
        put("LANG", c.lang);
        EXPECT_EQ(system_language(c.override_code), c.expected)
            << "LANGUAGE=" << c.language.value_or("(unset)")
            << " LC_ALL=" << c.lc_all.value_or("(unset)")
            << " LC_MESSAGES=" << c.lc_messages.value_or("(unset)")
            << " LANG=" << c.lang.value_or("(unset)") << " override=" << c.override_code;
    }
}

// Builds the expected colour from 0–255 channels, scaled to 0–1; alpha is opaque when left out.
Colour bytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

TEST(ParseHtmlColour, ReadsNamesAndHexForms) {
    struct Case {
        const char* text;
        std::optional<Colour> colour;
    };
    const std::optional<Colour> none;
    // A short form doubles each digit: in "#f80" the 8 becomes 0x88, which is 136. Only 3, 4, 6 or
    // 8 digits are accepted, hence the rows with 0, 2, 5, 7 and 9. "#-12" has the right length but
    // a sign is no digit, and "re" and "redd" show that a name must match in full.
    const Case cases[] = {
        // Names, in any letter case; the table's ends and the spellings that differ.
        {"aliceblue", bytes(240, 248, 255)},
        {"yellowgreen", bytes(154, 205, 50)},
        {"red", bytes(255, 0, 0)},
        {"Green", bytes(0, 128, 0)},
        {"LIME", bytes(0, 255, 0)},
        {"gray", bytes(128, 128, 128)},
        {"grey", bytes(128, 128, 128)},
        {"DarkSlateGrey", bytes(47, 79, 79)},
        {"lightgoldenrodyellow", bytes(250, 250, 210)},
        {"rebeccapurple", bytes(102, 51, 153)},
        {"maroon", bytes(128, 0, 0)},
        {"purple", bytes(128, 0, 128)},
        {"fuchsia", bytes(255, 0, 255)},
        {"transparent", bytes(0, 0, 0, 0)},
        {"Transparent", bytes(0, 0, 0, 0)},
        // Hex forms, digits in either case; alpha is opaque unless given.
        {"#f80", bytes(255, 136, 0)},
        {"#F80", bytes(255, 136, 0)},
        {"#f808", bytes(255, 136, 0, 136)},
        {"#1a2B3c", bytes(26, 43, 60)},
        {"#000000", bytes(0, 0, 0)},
        {"#FFFFFF", bytes(255, 255, 255)},
        {"#1a2b3c80", bytes(26, 43, 60, 128)},
        {"#00000000", bytes(0, 0, 0, 0)},
        // Nothing else.
        {"", none},
        {"#", none},
        {"#12", none},
        {"#12345", none},
        {"#1234567", none},
        {"#123456789", none},
        {"#12g", none},
        {"#ggg", none},
        {"#12345z", none},
        {"#-12", none},
        {"f80", none},
        {"ff8800", none},
        {" red", none},
        {"red ", none},
        {"dark grey", none},
        {"# f80", none},
        {"#f80 ", none},
        {"notacolour", none},
        {"re", none},
        {"redd", none},
        {"zzz", none},
        {"rgb(255,0,0)", none},
    };
    for (const Case& c : cases) {
        const auto got = parse_html_colour(c.text);
        // ASSERT rather than EXPECT, as the comparison below dereferences c.colour, which is empty
        // for the rows that expect no colour. A mismatch here ends the test, so later rows are not
        // tried.
        ASSERT_EQ(got.has_value(), c.colour.has_value()) << "\"" << c.text << "\"";
        if (got) {
            EXPECT_EQ(*got, *c.colour) << "\"" << c.text << "\"";
        }
    }
}

// Keep these in ascending enum order: one test pairs them with names by index, another compares
// them with <=.
constexpr UsageSwitch kSwitches[] = {
    UsageSwitch::Collection, UsageSwitch::DeviceStatistics, UsageSwitch::StartupInitialisation,
    UsageSwitch::LimitedUserTracking, UsageSwitch::PerformanceReporting};

TEST(UsageStats, SwitchesHaveTheirNames) {
    const char* names[] = {"collection", "device_statistics", "startup_initialisation",
                           "limited_user_tracking", "performance_reporting"};
    for (int i = 0; i < 5; ++i) {
        // STREQ compares the text; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(usage_switch_name(kSwitches[i]), names[i]);
    }
}

// The start-up step sets every switch the opposite way from the platform's default; each
// must then read back on its own, whatever was set before or after it.
TEST(UsageStats, EachSwitchStartsAtThePlatformDefaultAndChangesAlone) {
    auto local = make_local_usage_stats();
    RecordingUsageStats recording;
    // The cast gives both list elements the same pointer type, without which the braced list has
    // no single type to deduce. Both objects are declared outside the loop and outlive these plain
    // pointers.
    for (UsageStats* stats : {local.get(), static_cast<UsageStats*>(&recording)}) {
        for (UsageSwitch s : kSwitches) {
            // At the start every switch is on except LimitedUserTracking.
            EXPECT_EQ(stats->switch_value(s), s != UsageSwitch::LimitedUserTracking)
                << usage_switch_name(s);
        }
        for (UsageSwitch flipped : kSwitches) {
            // Flips away from the default, not from the current value, and is never undone, so the
            // flipped switches pile up as the loop goes on.
            stats->set_switch(flipped, !usage_switch_default(flipped));
            for (UsageSwitch s : kSwitches) {
                // After DeviceStatistics, the second switch, is flipped, this is true for
                // Collection and DeviceStatistics and false for the other three.
                const bool already_flipped = s <= flipped;
                // The != works as an exclusive or: a switch that is on by default must read false
                // once flipped, and LimitedUserTracking, off by default, must read true.
                EXPECT_EQ(stats->switch_value(s), usage_switch_default(s) != already_flipped)
                    << "after " << usage_switch_name(flipped) << ": " << usage_switch_name(s);
            }
        }
    }
}

TEST(UsageStats, RecordingKeepsEventsEvenWithCollectionOff) {
    RecordingUsageStats stats;
    // Turned off before the first report, so both events arrive while collection is off.
    stats.set_switch(UsageSwitch::Collection, false);
    stats.report({"Game_7_Scene", {{"TimePlayed", 42.5f}}});
    stats.report({"MainScene", {}});
    // Must stop the test on a wrong count, since the lines below index events[0] and events[1].
    ASSERT_EQ(stats.events.size(), 2u);
    EXPECT_EQ(stats.events[0].name, "Game_7_Scene");
    // Comparing the whole map also catches an extra value; 42.5 is exact in a float, so equality
    // needs no tolerance.
    EXPECT_EQ(stats.events[0].values, (std::map<std::string, float>{{"TimePlayed", 42.5f}}));
    EXPECT_EQ(stats.events[1].name, "MainScene");
    EXPECT_TRUE(stats.events[1].values.empty());
}

}  // namespace
}  // namespace pk
