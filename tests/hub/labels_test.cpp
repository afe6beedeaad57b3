// The three localised labels of the map, for every language of the table and a few that are
// not in it, read from the text elements of the real map once its buttons have started.
#include <gtest/gtest.h>

#include "engine/text.h"
#include "tests/hub/map_support.h"

namespace pk::hub {
namespace {

using testing::MapRun;
using testing::MapRunOptions;

// One expected row: the language handed to the engine and the exact text each of the three labels
// must then show.
struct LabelRow {
    const char* language;  // as the engine reports it
    const char* more_games;
    const char* for_parents;
    const char* parental_control;
};

// Each row becomes a test of its own, named after its language, so a language may appear only
// once.
const LabelRow kRows[] = {
    {"es", "Mas Juegos", "para padres", "Control Parental"},
    {"ca", "Més Jocs", "per als pares", "Control dels Pares"},
    {"cs", "Více Her", "pro rodiče", "Rodičovská Kontrola"},
    {"nl", "Meer Spellen", "voor ouders", "Ouderlijk Toezicht"},
    {"fr", "Plus de Jeux", "pour les parents", "Contrôle Parental"},
    {"de", "Mehr Spiele", "für Eltern", "Elterliche Kontrolle"},
    {"id", "Lebih Banyak Permainan", "untuk orang tua", "Bimbingan orang tua"},
    {"it", "Più Giochi", "per i genitori", "Controllo dei Genitori"},
    {"pl", "Więcej Gier", "dla rodziców", "Kontrola Rodzicielska"},
    {"pt", "Mais Jogos", "para os pais", "Controle dos Pais"},
    {"sv", "Mer Spel", "för föräldrar", "Föräldrakontroll"},
    {"af", "Meer Speletjies", "vir ouers", "Ouerlike Toesig"},
    {"hu", "Több Játék", "szülőknek", "Szülői Felügyelet"},
    {"ru", "Больше игр", "для родителей", "Родительский контроль"},
    {"ja", "他のゲーム", "両親のために", "ペアレンタルコントロール"},
    {"zh-Hans", "更多游戏", "为了父母", "家长控制"},
    {"zh-Hant", "更多遊戲", "為了父母", "家長控制"},
    {"he", "עוד משחקים", "להורים", "בקרת הורים"},
    // Everything else reads English, plain Chinese (no script given) included.
    {"en", "More Games", "for parents", "Parental Control"},
    {"zh", "More Games", "for parents", "Parental Control"},
    {"ko", "More Games", "for parents", "Parental Control"},
    {"", "More Games", "for parents", "Parental Control"},
};

class Labels : public ::testing::TestWithParam<LabelRow> {};

// Starts a fresh map in the row's language and compares all three labels, then their direction.
// The language goes in through the options, before the scene is entered, because the labels are
// not rewritten while the map stands.
TEST_P(Labels, TheMapShowsTheRowOfItsLanguage) {
    const LabelRow& row = GetParam();
    MapRunOptions options;
    options.language = row.language;
    MapRun run(options);
    run.enter("MainScene");
    const Text& more = run.obj("txtMoreGames").get<Text>();
    const Text& parents = run.obj("nav_forparents").get<Text>();
    const Text& title = run.obj("txtParentalControl").get<Text>();
    EXPECT_EQ(more.text, row.more_games);
    EXPECT_EQ(parents.text, row.for_parents);
    EXPECT_EQ(title.text, row.parental_control);
    // The std::string makes this compare the characters; two const char* would compare addresses.
    // Hebrew is the one row expected to run right to left, and the other rows check that the flag
    // stays off.
    const bool hebrew = std::string(row.language) == "he";
    EXPECT_EQ(more.rtl, hebrew);
    EXPECT_EQ(parents.rtl, hebrew);
    EXPECT_EQ(title.rtl, hebrew);
}

// GoogleTest accepts only letters, digits and underscores in a test name, and no empty one:
// "zh-Hans" becomes "zh_Hans", and the row without a language becomes "none".
INSTANTIATE_TEST_SUITE_P(EveryLanguage, Labels, ::testing::ValuesIn(kRows), [](const auto& info) {
    std::string name = info.param.language;
    for (char& c : name)
        if (c == '-') c = '_';
    return name.empty() ? std::string("none") : name;
});

// Pins down when the language is read: a switch on a standing map leaves the old text even after a
// second, and entering the scene again brings the new one. The label is looked up afresh after the
// second entry, since the reload may replace the object.
TEST(LabelsLater, AChangedLanguageShowsOnlyWhenTheButtonsStartAgain) {
    MapRun run;
    run.enter("MainScene");
    run.engine->set_language("de");
    run.wait(1.0);
    EXPECT_EQ(run.obj("txtMoreGames").get<Text>().text, "More Games");
    run.enter("MainScene");
    EXPECT_EQ(run.obj("txtMoreGames").get<Text>().text, "Mehr Spiele");
}

}  // namespace
}  // namespace pk::hub
