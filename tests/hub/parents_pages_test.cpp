// The parents' page and the more-games page on their real scene files: every link, the
// mail escaping, the Amazon device test and both more-games components.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/text.h"
#include "hub/for_parents_script.h"
#include "hub/labels.h"
#include "hub/links.h"
#include "hub/more_games_gate.h"
#include "tests/engine_fixture.h"
#include "tests/hub/map_support.h"

namespace pk::hub {
namespace {

using testing::MapRun;
using testing::MapRunOptions;

// Loads the parents' page and the more-games page and checks what a tap leaves in the recording
// URL opener, the active scene, the captions or the gate's scale. This helper changes only the
// device model, which decides whether the more-games page shows its Amazon or its Google view and
// which store its links use. Most tests build a run with such options, enter a scene and tap
// objects by name. The last group runs the same tap-and-read checks on a copy of the more-games
// scene whose buttons carry the older component, placed in a temporary folder in front of the real
// assets.
MapRunOptions on_device(const std::string& model) {
    MapRunOptions options;
    options.device_model = model;
    return options;
}

// --- Escaping ----------------------------------------------------------------------------

struct EscapeRow {
    const char* text;
    const char* escaped;
};

TEST(MyEscapeURL, FormEncodesAndWritesSpacesAsPercentTwenty) {
    // Letters, digits and "-", "_", ".", "~" pass unchanged, while other bytes become a percent
    // sign and two hex digits. "é" is two bytes in UTF-8 and so gives two such groups, and a run
    // of spaces keeps its length.
    const EscapeRow rows[] = {
        {"Pipkin Play - Feedback", "Pipkin%20Play%20-%20Feedback"},
        {"", ""},
        {"a+b", "a%2Bb"},  // a plus of the text is not a space
        {"a_b.c~d", "a_b.c~d"},
        {"?&=/#", "%3F%26%3D%2F%23"},
        {"é", "%C3%A9"},
        {"  ", "%20%20"},
    };
    for (const EscapeRow& row : rows)
        EXPECT_EQ(ForParentsScript::MyEscapeURL(row.text), row.escaped) << row.text;
}

// --- The parents' page -------------------------------------------------------------------

struct LinkRow {
    const char* button;
    std::string url;
};

TEST(ParentsPage, EachButtonOpensItsLink) {
    const LinkRow rows[] = {
        {"emailSend",
         "mailto:" + Links::support_email() + "?subject=Pipkin%20Play%20-%20Feedback&body="},
        {"btnRate", Links::web_store() + "/store/apps/details?id=com.marwick.pipkinplay"},
        {"btnPrivacy", Links::maker_site() + "/privacy.aspx"},
        {"btnTerms", Links::maker_site() + "/terms.aspx"},
        {"facebookFollow", Links::facebook_page()},
        {"twitterFollow", Links::twitter_page()},
    };
    MapRun run;
    run.enter("ForParentsScene");
    for (const LinkRow& row : rows) {
        // Emptied before each tap, so the size check below counts this button's links alone. One
        // run serves all rows because following a link does not leave the page.
        run.urls->opened.clear();
        run.tap(row.button);
        ASSERT_EQ(run.urls->opened.size(), 1u) << row.button;
        EXPECT_EQ(run.urls->opened[0], row.url);
    }
    // The opener's record alone would not show an address that the engine had refused, so the
    // trace is checked too.
    EXPECT_TRUE(run.events("url_refused").empty());
    EXPECT_EQ(run.engine->active_scene(), "ForParentsScene");
}

// --- Captions ------------------------------------------------------------------------

const char* const kParentsButtons[] = {"emailSend",  "btnRate",  "facebookFollow",
                                       "btnPrivacy", "btnTerms", "twitterFollow"};

// The reference points into the loaded scene, so it must not be used after the run ends or loads
// another scene. The button needs a child "label" with a Text.
const Text& caption(MapRun& run, const std::string& button) {
    return run.obj(button).child("label")->get<Text>();
}

// Every button has its caption in each of the map's nineteen languages: the others' own
// words (the social networks keep their names), English for the rest.
TEST(ParentsPage, EveryButtonHasACaptionInTheDevicesLanguage) {
    // "en" has to stay first: its pass fills the map that the others are compared with. With a
    // later "en", english[name] would yield an empty string and any caption would pass as
    // translated.
    const char* const languages[] = {"en", "es", "ca",      "cs",      "nl", "fr", "de",
                                     "id", "it", "pl",      "pt",      "sv", "af", "hu",
                                     "ru", "ja", "zh-Hans", "zh-Hant", "he"};
    std::map<std::string, std::string> english;
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        MapRunOptions options;
        options.language = language;
        // The language is fixed when a run is built, so each one needs its own.
        MapRun run(options);
        run.enter("ForParentsScene");
        for (const char* button : kParentsButtons) {
            const Text& text = caption(run, button);
            ASSERT_FALSE(text.text.empty()) << button;
            EXPECT_EQ(text.rtl, std::string(language) == "he") << button;
            const std::string name = button;
            if (std::string(language) == "en") {
                english[name] = text.text;
            } else if (name == "emailSend" || name == "btnRate") {
                // Only the mail and rate captions must differ from English. The other four need
                // just some text and the right direction.
                EXPECT_NE(text.text, english[name]) << button << " is not translated";
            }
        }
        // The first fault is read only when the check fails, and then the list is not empty.
        EXPECT_TRUE(run.faults().empty()) << run.faults()[0];
    }
}

// The page's line on won toys that are not kept (shown by tests/progress/
// toys_on_bad_storage_test.cpp) says each of its two things in every language of the map;
// Hebrew without Latin punctuation, which its font does not draw.
TEST(ParentsPage, TheLineOnLostToysSpeaksEveryLanguageOfTheMap) {
    const char* const languages[] = {"es", "ca", "cs", "nl",      "fr",      "de",
                                     "id", "it", "pl", "pt",      "sv",      "af",
                                     "hu", "ru", "ja", "zh-Hans", "zh-Hant", "he"};
    for (const StorageNotice notice : {StorageNotice::CannotSave, StorageNotice::Lost}) {
        const std::string english = storage_notice("en", notice);
        // Korean is not among the map's languages, so it must fall back to the English line.
        EXPECT_EQ(storage_notice("ko", notice), english);
        for (const char* language : languages) {
            const std::string text = storage_notice(language, notice);
            // Text equal to the English line means the fallback was used, which counts as missing
            // here.
            EXPECT_FALSE(text.empty() || text == english) << language << " is not translated";
        }
        EXPECT_EQ(std::string(storage_notice("he", notice)).find_first_of(".,;:!?"),
                  std::string::npos);
    }
    // Both notices could pass the checks above with the same words, so one language is checked for
    // having two separate lines.
    EXPECT_NE(std::string(storage_notice("sv", StorageNotice::CannotSave)),
              storage_notice("sv", StorageNotice::Lost));
}

struct CaptionRow {
    const char* language;
    const char* button;
    const char* text;
};

TEST(ParentsPage, CaptionsFollowTheLanguageTheDeviceReports) {
    // "tr" is outside the map's languages and "zh" names no script, so both rows expect English.
    // "zh-Hant" must reach the traditional characters.
    const CaptionRow rows[] = {
        {"en", "emailSend", "Write to us"},  {"es", "btnRate", "Valóranos"},
        {"he", "facebookFollow", "פייסבוק"}, {"zh-Hant", "btnPrivacy", "隱私"},
        {"zh", "btnTerms", "Terms"},  // Chinese of no known script
        {"tr", "btnRate", "Rate us"},        {"de", "twitterFollow", "Twitter"},
    };
    for (const CaptionRow& row : rows) {
        MapRunOptions options;
        options.language = row.language;
        MapRun run(options);
        run.enter("ForParentsScene");
        EXPECT_EQ(caption(run, row.button).text, row.text) << row.language;
    }
}

// A parent's finger on the caption presses its button.
TEST(ParentsPage, ACaptionIsPartOfItsButton) {
    MapRun run;
    run.enter("ForParentsScene");
    run.tap("label");  // the first: the mail button's
    ASSERT_EQ(run.urls->opened.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the link begins with "mailto:".
    EXPECT_EQ(run.urls->opened[0].rfind("mailto:", 0), 0u);
}

// The badge sits in the middle of the card's header; the header's little shapes keep clear
// of it. The shapes are read from the card's picture: circles, small rectangles and paths of
// absolute points in the header band (y below 100), in picture units.
TEST(ParentsPage, TheBadgeCoversNoneOfTheHeadersShapes) {
    MapRun run;
    run.enter("ForParentsScene");
    SceneObject& card = run.obj("card");
    SceneObject& badge = run.obj("badge");
    // Both pictures must exist, as the sizes are dereferenced without a check.
    const Vec2 card_size = *run.engine->resources().picture_size("parents/card");
    const Vec2 badge_size = *run.engine->resources().picture_size("buttons/parents");
    // The badge's box in the card picture's units (y down from the picture's top).
    const float half = badge_size.x * badge.local_scale().x / 2;
    // The offset between the two centres is added to the card's half width, taking one scene unit
    // as one picture unit. On a card 400 wide with the badge centred, bx is 200.
    const float bx = card_size.x / 2 + badge.position().x - card.position().x;
    // Scene y grows upwards and picture y downwards, hence the subtraction. On a card 300 high, a
    // badge 100 above the centre gives 150 - 100 = 50.
    const float by = card_size.y / 2 - (badge.position().y - card.position().y);

    std::ifstream in(std::string(PK_ASSETS_DIR) + "/resources/parents/card.svg");
    std::stringstream svg;
    svg << in.rdbuf();
    const std::string text = svg.str();
    int shapes = 0;
    // The leading space keeps "x" from matching inside "cx" or "rx". The 3 skips that space, the
    // equals sign and the quote, so for cx="40" the parse starts at "40" and stops at the closing
    // quote. A missing attribute gives NAN.
    auto number = [](const std::string& tag, const char* attribute) {
        const auto at = tag.find(std::string(" ") + attribute + "=\"");
        return at == std::string::npos ? NAN
                                       : std::stof(tag.substr(at + std::strlen(attribute) + 3));
    };
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const std::string tag = text.substr(at, text.find('>', at) - at);
        // NAN marks a box not yet found. Tags that match none of the branches keep it and are
        // skipped further down.
        float left = NAN, right = NAN, top = NAN, bottom = NAN;
        if (tag.rfind("<circle", 0) == 0) {
            const float cx = number(tag, "cx"), cy = number(tag, "cy"), r = number(tag, "r");
            left = cx - r, right = cx + r, top = cy - r, bottom = cy + r;
        } else if (tag.rfind("<rect", 0) == 0 && number(tag, "width") < 100) {
            // Rectangles 100 or more wide do not get here, and neither do those without a width,
            // because a comparison with NAN is false.
            left = number(tag, "x"), top = number(tag, "y");
            right = left + number(tag, "width"), bottom = top + number(tag, "height");
        } else if (tag.rfind("<path", 0) == 0) {
            const std::string d = tag.substr(tag.find("d=\"") + 3);
            // The position is compared with the closing quote because later attributes, "fill" for
            // one, contain these letters too. A curve or relative command inside the outline drops
            // the whole path.
            if (d.find_first_of("CcAaQqHhVvlm") < d.find('"')) continue;  // only M/L/Z outlines
            std::istringstream points(d.substr(0, d.find('"')));
            for (std::string word; points >> word;) {
                if (word == "Z") continue;
                // Each word is a command letter and a pair joined by a comma. For "M10,20" the
                // first parse starts after the M and stops at the comma, giving 10, and the second
                // gives 20.
                const float x = std::stof(word.substr(1)),
                            y = std::stof(word.substr(word.find(',') + 1));
                // The first point replaces NAN and later ones widen the box. The isnan test is
                // needed because comparing with NAN would not pick the number reliably.
                left = std::isnan(left) ? x : std::min(left, x),
                right = std::isnan(right) ? x : std::max(right, x);
                top = std::isnan(top) ? y : std::min(top, y),
                bottom = std::isnan(bottom) ? y : std::max(bottom, y);
            }
        }
        if (std::isnan(left) || bottom > 100) continue;
        ++shapes;
        // Two boxes are apart when a gap separates them on at least one axis. With bx 200 and half
        // 40, a shape ending at x 150 is clear, since 150 < 160. Touching edges count as covered,
        // and the badge is taken as square, its half width serving both axes.
        const bool apart =
            right < bx - half || left > bx + half || bottom < by - half || top > by + half;
        EXPECT_TRUE(apart) << tag.substr(0, 60) << " lies under the badge";
    }
    // Without this the test would pass with nothing checked if the picture were missing or drawn
    // with other tags.
    EXPECT_GT(shapes, 0) << "no shapes found in the header";
}

TEST(ParentsPage, BackLeadsToTheMap) {
    MapRun run;
    run.enter("ForParentsScene");
    run.tap("nav_back");
    run.wait(0.1);
    EXPECT_EQ(run.engine->active_scene(), "MainScene");
    // Leaving this page is reported just as leaving a game scene is, under the page's own scene
    // name.
    ASSERT_EQ(run.usage().events.size(), 1u);
    EXPECT_EQ(run.usage().events[0].name, "ForParentsScene");
}

// --- The device test ---------------------------------------------------------------------

struct ModelRow {
    const char* model;
    bool amazon;
};

// The misses mark the edges of the rule: a prefix one letter short, the word at the end instead of
// the start, and an empty name. Both tests below use the table, so the name check and the page are
// held to the same answers.
const ModelRow kModels[] = {
    {"Amazon KFTRWI", true}, {"AMAZON Fire HD 8", true},  {"amazon", true}, {"aMaZoNfire", true},
    {"Amazo", false},        {"Kindle by Amazon", false}, {"", false},      {"Pixel 7", false},
};

TEST(AmazonDevice, ModelNameStartsWithAmazonInAnyLetterCase) {
    for (const ModelRow& row : kModels)
        EXPECT_EQ(is_amazon_device(row.model), row.amazon) << row.model;
}

TEST(AmazonDevice, ChoosesTheViewAndTheStoreOfTheMoreGamesPage) {
    for (const ModelRow& row : kModels) {
        SCOPED_TRACE(row.model);
        MapRun run(on_device(row.model));
        run.enter("MoreGames");
        // Both views are present in the scene whatever the device; the scale alone decides which
        // one is seen.
        const Vec3 shown{1, 1, 1}, hidden{0, 0, 0};
        EXPECT_EQ(run.obj("ViewAmazon").local_scale(), row.amazon ? shown : hidden);
        EXPECT_EQ(run.obj("ViewGoogle").local_scale(), row.amazon ? hidden : shown);
        run.tap("com.marwick.foxpuzzle");
        run.tap("btnRate");
        // The links come in the order of the two taps: the promoted game, then this game's own
        // page. The list needs no clearing, as each model has a new run.
        const std::vector<std::string> expected =
            row.amazon ? std::vector<std::string>{"amzn://apps/android?p=com.marwick.foxpuzzle",
                                                  "amzn://apps/android?p=com.marwick.pipkinplay"}
                       : std::vector<std::string>{"market://details?id=com.marwick.foxpuzzle",
                                                  "market://details?id=com.marwick.pipkinplay"};
        EXPECT_EQ(run.urls->opened, expected);
    }
}

// --- MoreGamesScript ---------------------------------------------------------------------

TEST(MoreGamesPage, EveryPromotedGameOpensItsStorePageAtOnce) {
    MapRun run;
    run.enter("MoreGames");
    for (const char* id : {"com.marwick.foxpuzzle", "com.marwick.farmfriends",
                           "com.marwick.spacecats", "com.marwick.octopusocean"}) {
        run.tap(id);
        EXPECT_EQ(run.urls->opened.back(), std::string("market://details?id=") + id);
    }
    // Checking only the last link would miss a tap that opened two, so the total is compared as
    // well.
    EXPECT_EQ(run.urls->opened.size(), 4u);
    EXPECT_EQ(run.obj(kMoreGamesGate).local_scale(), (Vec3{0, 0, 0}));
}

TEST(MoreGamesPage, TheGateAnswersOnlyCloseTheGate) {
    for (const char* answer :
         {kMoreGamesCorrectAnswer, kMoreGamesWrongAnswerA, kMoreGamesWrongAnswerB}) {
        SCOPED_TRACE(answer);
        MapRun run;
        run.enter("MoreGames");
        // Opened by a direct call, because on this page a promoted game goes straight to its store
        // and never brings up the gate.
        open_more_games_gate(*run.engine);
        // Gives the gate one frame at its new scale before an answer is tapped.
        run.driver->step_frames(1);
        run.tap(answer);
        EXPECT_EQ(run.obj(kMoreGamesGate).local_scale(), (Vec3{0, 0, 0}));
        EXPECT_TRUE(run.urls->opened.empty());
    }
}

TEST(MoreGamesPage, HomeLeadsToTheMap) {
    MapRun run;
    run.enter("MoreGames");
    run.tap("MoreGames_home_green");
    run.wait(0.1);
    EXPECT_EQ(run.engine->active_scene(), "MainScene");
}

// --- MoreGamesOldScript: the same page with the older component on every button -----------

class OldMoreGames : public ::testing::Test {
protected:
    // Builds the changed scene before the run exists: it reads the real file, swaps the component
    // name, writes the result under the same scene path in the temporary folder and passes that
    // folder as the front root. The copy is then found ahead of the original when the scene is
    // entered.
    OldMoreGames() {
        std::ifstream in(std::string(PK_ASSETS_DIR) + "/scenes/MoreGames.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string scene = text.str();
        // The quotes are part of the pattern, so only the whole JSON string is replaced and not a
        // longer name that contains it.
        const std::string from = "\"MoreGamesScript\"", to = "\"MoreGamesOldScript\"";
        for (auto at = scene.find(from); at != std::string::npos;
             at = scene.find(from, at + to.size()))
            scene.replace(at, from.size(), to);
        pk::testing::write_file(front / "scenes" / "MoreGames.json", scene);
        MapRunOptions options;
        options.front = front;
        run = std::make_unique<MapRun>(options);
        run->enter("MoreGames");
    }
    ~OldMoreGames() override {
        // The run goes first, so that no engine is still using the folder when it is deleted.
        run.reset();
        std::filesystem::remove_all(front);
    }
    // The open gate has exactly this scale and a closed one has zero. Tests ask right after a tap,
    // so the change may not be animated.
    bool gate_open() { return run->obj(kMoreGamesGate).local_scale() == Vec3{45, 45, 45}; }
    std::vector<std::string>& opened() { return run->urls->opened; }

    // Initialised before the constructor's body runs, which already writes the scene into this
    // folder.
    std::filesystem::path front = pk::testing::make_temp_dir("old-more-games");
    std::unique_ptr<MapRun> run;
};

TEST_F(OldMoreGames, APromotedGameOnlyOpensTheGate) {
    run->tap("com.marwick.spacecats");
    EXPECT_TRUE(gate_open());
    EXPECT_TRUE(opened().empty());
}

TEST_F(OldMoreGames, TheRightAnswerOpensTheWebStorePageOfTheLastButtonPressed) {
    // This choice is dropped by the wrong answer. Were it kept, the link opened at the end would
    // name spacecats.
    run->tap("com.marwick.spacecats");
    run->tap(kMoreGamesWrongAnswerA);
    EXPECT_FALSE(gate_open());
    run->tap("com.marwick.farmfriends");
    run->tap(kMoreGamesCorrectAnswer);
    EXPECT_FALSE(gate_open());
    // Comparing the whole list also shows that the wrong answer opened nothing. The link is a web
    // address, unlike the market link of the newer component.
    EXPECT_EQ(opened(), std::vector<std::string>{Links::web_store() +
                                                 "/store/apps/details?id=com.marwick.farmfriends"});
}

TEST_F(OldMoreGames, RateSendsTheRightAnswerToThisGamesOwnPage) {
    run->tap("com.marwick.octopusocean");
    run->tap(kMoreGamesWrongAnswerB);
    // Pressed after another game's round at the gate, so the expected link shows that the earlier
    // game's id has been replaced by this game's own.
    run->tap("btnRate");
    EXPECT_TRUE(gate_open());
    run->tap(kMoreGamesCorrectAnswer);
    EXPECT_EQ(opened(), std::vector<std::string>{Links::web_store() +
                                                 "/store/apps/details?id=com.marwick.pipkinplay"});
}

TEST_F(OldMoreGames, HomeLeadsToTheMap) {
    // This button carries the older component too, yet leads home without asking at the gate.
    run->tap("MoreGames_home_green");
    run->wait(0.1);
    EXPECT_EQ(run->engine->active_scene(), "MainScene");
}

}  // namespace
}  // namespace pk::hub
