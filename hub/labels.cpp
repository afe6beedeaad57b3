// The label table. The texts are the ones shipped in every store listing, accents and
// capitals included (the Spanish caption really is "Mas Juegos").
#include "hub/labels.h"

#include <array>
#include <utility>

#include "hub/diary_labels.h"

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

// The parents' page captions, in the order of kParentsButtons. Short enough for one line
// under a button; the social networks keep their own names (in Hebrew letters in Hebrew,
// which is laid out right to left).
constexpr std::array<const char*, 6> kParentsButtons{"emailSend",  "btnRate",  "facebookFollow",
                                                     "btnPrivacy", "btnTerms", "twitterFollow"};
using ParentsLabels = std::array<const char*, 6>;

const ParentsLabels kParentsEnglish{"Write to us", "Rate us", "Facebook",
                                    "Privacy",     "Terms",   "Twitter"};

const std::array<std::pair<const char*, ParentsLabels>, 18> kParentsTable{{
    {"es", {"Escríbenos", "Valóranos", "Facebook", "Privacidad", "Términos", "Twitter"}},
    {"ca", {"Escriu-nos", "Valora'ns", "Facebook", "Privadesa", "Condicions", "Twitter"}},
    {"cs", {"Napište nám", "Ohodnoťte nás", "Facebook", "Soukromí", "Podmínky", "Twitter"}},
    {"nl", {"Schrijf ons", "Beoordeel ons", "Facebook", "Privacy", "Voorwaarden", "Twitter"}},
    {"fr", {"Écrivez-nous", "Notez-nous", "Facebook", "Confidentialité", "Conditions", "Twitter"}},
    {"de", {"Schreib uns", "Bewerte uns", "Facebook", "Datenschutz", "Bedingungen", "Twitter"}},
    {"id", {"Hubungi kami", "Beri nilai", "Facebook", "Privasi", "Ketentuan", "Twitter"}},
    {"it", {"Scrivici", "Valutaci", "Facebook", "Privacy", "Termini", "Twitter"}},
    {"pl", {"Napisz do nas", "Oceń nas", "Facebook", "Prywatność", "Warunki", "Twitter"}},
    {"pt", {"Escreva-nos", "Avalie-nos", "Facebook", "Privacidade", "Termos", "Twitter"}},
    {"sv", {"Skriv till oss", "Betygsätt oss", "Facebook", "Integritet", "Villkor", "Twitter"}},
    {"af", {"Skryf aan ons", "Gradeer ons", "Facebook", "Privaatheid", "Voorwaardes", "Twitter"}},
    {"hu", {"Írj nekünk", "Értékelj minket", "Facebook", "Adatvédelem", "Feltételek", "Twitter"}},
    {"ru", {"Напишите нам", "Оцените нас", "Facebook", "Приватность", "Условия", "Twitter"}},
    {"ja", {"お問い合わせ", "評価する", "Facebook", "プライバシー", "利用規約", "Twitter"}},
    {"zh-Hans", {"联系我们", "给我们评分", "Facebook", "隐私", "条款", "Twitter"}},
    {"zh-Hant", {"聯絡我們", "為我們評分", "Facebook", "隱私", "條款", "Twitter"}},
    {"he", {"כתבו לנו", "דרגו אותנו", "פייסבוק", "פרטיות", "תנאים", "טוויטר"}},
}};

}  // namespace

const char* parents_button_label(const std::string& language, const std::string& button) {
    if (button == "btnDiary") return diary_labels(language).title;
    const ParentsLabels* labels = &kParentsEnglish;
    for (const auto& [code, row] : kParentsTable)
        if (language == code) labels = &row;
    for (std::size_t i = 0; i < kParentsButtons.size(); ++i)
        if (button == kParentsButtons[i]) return (*labels)[i];
    return nullptr;
}

const MapLabels& labels_for(const std::string& language) {
    for (const auto& [code, labels] : kTable)
        if (language == code) return labels;
    return kEnglish;
}

bool is_right_to_left(const std::string& language) {
    return language == "he";
}

}  // namespace pk::hub
