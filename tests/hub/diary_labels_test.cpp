// The diary's texts in every language of the map's labels, read from the real diary page and
// the parents' page: every text translated (English only for the languages without a row),
// dates in each language's own form, right to left for Hebrew.
#include "hub/diary_labels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "engine/text.h"
#include "tests/hub/map_support.h"

namespace pk::hub {
namespace {

using testing::MapRun;
using testing::MapRunOptions;

// The 18 languages expected to have a row of their own. English is left out because it is what the
// others are compared with.
const char* const kLanguages[] = {"es", "ca", "cs", "nl", "fr", "de", "id",      "it",      "pl",
                                  "pt", "sv", "af", "hu", "ru", "ja", "zh-Hans", "zh-Hant", "he"};

// Gathers the eleven single texts and the seven weekdays, 18 pointers in all, so that one loop can
// check them. The date pattern day_month is not among them and is checked on its own. A text field
// added to DiaryLabels escapes the null and empty checks until it is listed here.
std::vector<const char*> texts_of(const DiaryLabels& l) {
    std::vector<const char*> out = {l.title,   l.minutes, l.most_played, l.toys_won,
                                    l.nothing, l.music,   l.sounds,      l.keep,
                                    l.erase,   l.confirm, l.only_here};
    out.insert(out.end(), l.weekdays.begin(), l.weekdays.end());
    return out;
}

TEST(DiaryLabels, EveryLanguageHasEveryTextOfItsOwn) {
    const DiaryLabels& english = diary_labels("en");
    std::set<std::string> titles = {english.title};
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        const DiaryLabels& labels = diary_labels(language);
        for (const char* text : texts_of(labels)) {
            // Has to come before strlen, which must not be given a null pointer. A failure here
            // ends the whole test, so later languages go unchecked in that run.
            ASSERT_NE(text, nullptr);
            EXPECT_GT(std::strlen(text), 0u);
        }
        // The page's own words are translated (a unit or a weekday may be spelt alike).
        for (const auto member : {&DiaryLabels::title, &DiaryLabels::toys_won, &DiaryLabels::erase,
                                  &DiaryLabels::confirm, &DiaryLabels::only_here})
            EXPECT_STRNE(labels.*member, english.*member);
        // The set holds std::string so that weekdays are compared by their letters; a set of const
        // char* would compare addresses.
        EXPECT_TRUE(std::set<std::string>(labels.weekdays.begin(), labels.weekdays.end()).size() ==
                    7)
            << "seven different weekdays";
        const std::string form = labels.day_month;
        EXPECT_NE(form.find("%d"), std::string::npos);
        EXPECT_NE(form.find("%m"), std::string::npos);
        titles.insert(labels.title);
    }
    // The set starts with the English title, so 19 different titles are possible, and 18 leaves
    // room for just one shared pair.
    EXPECT_GE(titles.size(), 18u) << "Dutch and Afrikaans may share a word, no more";
    // A code without a row of its own gets the English title, even when it is close to a known
    // one, as "zh" is to "zh-Hans".
    for (const char* other : {"zh", "ko", "en-GB", ""})
        EXPECT_STREQ(diary_labels(other).title, english.title) << other;
}

TEST(DiaryLabels, DatesAreWrittenAsEachLanguageWritesThem) {
    // Day and month differ and both have one digit, so a swapped order or an added leading zero
    // would show: 3 May is "3/5" in English but "5/3" in Japanese.
    const int day = day_number(2024, 5, 3);
    const std::pair<const char*, const char*> rows[] = {
        {"en", "3/5"}, {"de", "3.5."}, {"cs", "3. 5."}, {"nl", "3-5"},     {"hu", "5.3."},
        {"ja", "5/3"}, {"he", "3.5"},  {"ru", "3.5"},   {"zh-Hans", "5/3"}};
    for (const auto& [language, text] : rows) EXPECT_EQ(day_month_text(language, day), text);
}

class DiaryPageIn : public ::testing::TestWithParam<const char*> {};

TEST_P(DiaryPageIn, ThePageAndItsButtonSpeakTheLanguage) {
    MapRunOptions options;
    options.language = GetParam();
    MapRun run(options);
    const DiaryLabels& labels = diary_labels(GetParam());
    const bool rtl = std::string(GetParam()) == "he";

    run.enter("ForParentsScene");
    // Checked before the next scene is entered, since the button belongs to the parents' page.
    const Text& caption = run.obj("btnDiary").child("label")->get<Text>();
    EXPECT_EQ(caption.text, labels.title);
    EXPECT_EQ(caption.rtl, rtl);

    run.enter("PlayDiaryScene");
    // Paths run from the canvas. The first and last weekday tie both ends of the array to their
    // rows, so a shift by one would fail.
    const std::pair<std::string, const char*> shown[] = {
        {"diary_title", labels.title},
        {"diary_note", labels.only_here},
        {"diary_page/most_panel/most_title", labels.most_played},
        {"diary_page/toys_panel/toys_title", labels.toys_won},
        {"diary_page/week_panel/nothing", labels.nothing},
        {"diary_page/choice_music/label", labels.music},
        {"diary_page/choice_sounds/label", labels.sounds},
        {"diary_page/choice_keep/label", labels.keep},
        {"diary_page/choice_delete/label", labels.erase},
        {"diary_confirm/question", labels.confirm},
        {"diary_page/week_panel/day_1/weekday", labels.weekdays[0]},
        {"diary_page/week_panel/day_7/weekday", labels.weekdays[6]},
    };
    SceneObject& canvas = run.obj("Canvas");
    for (const auto& [path, text] : shown) {
        const Text& t = canvas.child(path)->get<Text>();
        EXPECT_EQ(t.text, text) << path;
        EXPECT_EQ(t.rtl, rtl) << path;
    }
    EXPECT_TRUE(run.faults().empty());
}

// English is included here, unlike in kLanguages, which makes 19 runs.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, DiaryPageIn,
                         ::testing::Values("en", "es", "ca", "cs", "nl", "fr", "de", "id", "it",
                                           "pl", "pt", "sv", "af", "hu", "ru", "ja", "zh-Hans",
                                           "zh-Hant", "he"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "zh-Hans" becomes "zh_Hans".
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace pk::hub
