// The label table. The texts are the ones shipped in every store listing, accents and
// capitals included (the Spanish caption really is "Mas Juegos").
#include "hub/labels.h"

#include <array>
#include <utility>

namespace pk::hub {

namespace {

const MapLabels kEnglish{"More Games", "for parents", "Parental Control"};

// Plain "zh" (no script) is deliberately absent: a device that does not say which Chinese
// it reads gets English rather than a guess.
const std::array<std::pair<const char*, MapLabels>, 18> kTable{{
    {"es", {"Mas Juegos", "para padres", "Control Parental"}},
    {"ca", {"Més Jocs", "per als pares", "Control dels Pares"}},
    {"cs", {"Více Her", "pro rodiče", "Rodičovská Kontrola"}},
    {"nl", {"Meer Spellen", "voor ouders", "Ouderlijk Toezicht"}},
    {"fr", {"Plus de Jeux", "pour les parents", "Contrôle Parental"}},
    {"de", {"Mehr Spiele", "für Eltern", "Elterliche Kontrolle"}},
    {"id", {"Lebih Banyak Permainan", "untuk orang tua", "Bimbingan orang tua"}},
    {"it", {"Più Giochi", "per i genitori", "Controllo dei Genitori"}},
    {"pl", {"Więcej Gier", "dla rodziców", "Kontrola Rodzicielska"}},
    {"pt", {"Mais Jogos", "para os pais", "Controle dos Pais"}},
    {"sv", {"Mer Spel", "för föräldrar", "Föräldrakontroll"}},
    {"af", {"Meer Speletjies", "vir ouers", "Ouerlike Toesig"}},
    {"hu", {"Több Játék", "szülőknek", "Szülői Felügyelet"}},
    {"ru", {"Больше игр", "для родителей", "Родительский контроль"}},
    {"ja", {"他のゲーム", "両親のために", "ペアレンタルコントロール"}},
    {"zh-Hans", {"更多游戏", "为了父母", "家长控制"}},
    {"zh-Hant", {"更多遊戲", "為了父母", "家長控制"}},
    {"he", {"עוד משחקים", "להורים", "בקרת הורים"}},
}};

}  // namespace

const MapLabels& labels_for(const std::string& language) {
    for (const auto& [code, labels] : kTable)
        if (language == code) return labels;
    return kEnglish;
}

bool is_right_to_left(const std::string& language) { return language == "he"; }

}  // namespace pk::hub
