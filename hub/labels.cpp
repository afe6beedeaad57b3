// The label table. The texts are the ones shipped in every store listing, accents and
// capitals included (the Spanish caption really is "Mas Juegos").
#include "hub/labels.h"

#include <array>
#include <utility>

#include "hub/diary_labels.h"

namespace pk::hub {

namespace {

// Used whole when no row of kTable matches. The three texts are matched to the fields of MapLabels
// by position alone.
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

// Text i belongs to button i of kParentsButtons, so "Privacy" at index 3 is the caption of
// "btnPrivacy". Moving an entry in one list means moving it in the other and in every row of the
// table below.
const ParentsLabels kParentsEnglish{"Write to us", "Rate us", "Facebook",
                                    "Privacy",     "Terms",   "Twitter"};

// Holds the same 18 codes as kTable; a language added to only one of the tables would show a
// mixture of its own texts and English. The size is written out by hand: too many rows do not
// compile, but too few leave a row with a null code, which must not be compared with a string.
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

// The parents' page's line on won toys, in the order of StorageNotice.
using NoticeLabels = std::array<const char*, 2>;

// Index 0 is the text for toys that cannot be saved, index 1 the one for damaged toys. A further
// StorageNotice value needs a larger NoticeLabels and a third text in every language.
const NoticeLabels kNoticeEnglish{"Won toys cannot be saved: the storage is full or read-only.",
                                  "The saved toys on this device were damaged; some may be lost."};

// A long text is split into neighbouring literals that the compiler joins, so the space at a break
// has to be inside the quotes. The comma between the two texts matters as well: without it they
// would merge into the first and leave the second null.
const std::array<std::pair<const char*, NoticeLabels>, 18> kNoticeTable{{
    {"es",
     {"No se pueden guardar los juguetes ganados: el almacenamiento está lleno o es de solo "
      "lectura.",
      "Los juguetes guardados en este dispositivo se dañaron; puede que falte alguno."}},
    {"ca",
     {"No es poden desar les joguines guanyades: l'emmagatzematge és ple o només de lectura.",
      "Les joguines desades en aquest dispositiu s'han malmès; en pot faltar alguna."}},
    {"cs",
     {"Získané hračky nelze uložit: úložiště je plné nebo jen pro čtení.",
      "Uložené hračky v tomto zařízení se poškodily; některé mohou chybět."}},
    {"nl",
     {"Gewonnen speelgoed kan niet worden bewaard: de opslag is vol of alleen-lezen.",
      "Het bewaarde speelgoed op dit apparaat is beschadigd; er kan iets ontbreken."}},
    {"fr",
     {"Les jouets gagnés ne peuvent pas être enregistrés : le stockage est plein ou en lecture "
      "seule.",
      "Les jouets enregistrés sur cet appareil ont été endommagés ; certains peuvent manquer."}},
    {"de",
     {"Gewonnene Spielsachen können nicht gespeichert werden: Der Speicher ist voll oder "
      "schreibgeschützt.",
      "Die gespeicherten Spielsachen auf diesem Gerät wurden beschädigt; einige können fehlen."}},
    {"id",
     {"Mainan yang dimenangkan tidak dapat disimpan: penyimpanan penuh atau hanya-baca.",
      "Mainan yang tersimpan di perangkat ini rusak; beberapa mungkin hilang."}},
    {"it",
     {"I giocattoli vinti non possono essere salvati: la memoria è piena o di sola lettura.",
      "I giocattoli salvati su questo dispositivo si sono danneggiati; alcuni potrebbero "
      "mancare."}},
    {"pl",
     {"Nie można zapisać wygranych zabawek: pamięć jest pełna lub tylko do odczytu.",
      "Zapisane zabawki na tym urządzeniu zostały uszkodzone; części może brakować."}},
    {"pt",
     {"Os brinquedos ganhos não podem ser salvos: o armazenamento está cheio ou é somente "
      "leitura.",
      "Os brinquedos salvos neste aparelho foram danificados; alguns podem ter se perdido."}},
    {"sv",
     {"Vunna leksaker kan inte sparas: lagringen är full eller skrivskyddad.",
      "De sparade leksakerna på den här enheten skadades; några kan saknas."}},
    {"af",
     {"Gewende speelgoed kan nie gestoor word nie: die berging is vol of leesalleen.",
      "Die gestoorde speelgoed op hierdie toestel is beskadig; party kan weg wees."}},
    {"hu",
     {"A megnyert játékokat nem lehet menteni: a tárhely megtelt vagy csak olvasható.",
      "Az eszközön mentett játékok megsérültek; néhány hiányozhat."}},
    {"ru",
     {"Выигранные игрушки не сохраняются: память заполнена или защищена от записи.",
      "Сохранённые игрушки на этом устройстве повреждены; некоторых может не хватать."}},
    {"ja",
     {"獲得したおもちゃを保存できません：ストレージがいっぱいか、読み取り専用です。",
      "この端末に保存したおもちゃが破損しました。一部が失われたかもしれません。"}},
    {"zh-Hans",
     {"无法保存赢得的玩具：存储空间已满或为只读。", "此设备上保存的玩具已损坏，部分可能已丢失。"}},
    {"zh-Hant",
     {"無法儲存贏得的玩具：儲存空間已滿或為唯讀。", "此裝置上儲存的玩具已損毀，部分可能已遺失。"}},
    // The Hebrew font has no Latin punctuation: the clauses are joined by words.
    {"he",
     {"לא ניתן לשמור את הצעצועים שזכיתם בהם כי האחסון מלא או מוגן מפני כתיבה",
      "הצעצועים השמורים במכשיר הזה נפגמו וייתכן שחלקם אבדו"}},
}};

}  // namespace

// The code has to match exactly: "es" finds Spanish, while a form such as "es-MX" gets English.
// The result points to a string literal, so it stays valid for good and must not be freed.
const char* storage_notice(const std::string& language, StorageNotice notice) {
    const NoticeLabels* labels = &kNoticeEnglish;
    // The rows are bound by reference, so the address kept in `labels` lies in the table itself
    // and outlives the loop. Bound by value, it would point to a copy that is gone after each
    // turn.
    for (const auto& [code, row] : kNoticeTable)
        if (language == code) labels = &row;
    // The value of `notice` is the index and is not checked, so it must be 0 or 1.
    return (*labels)[static_cast<std::size_t>(notice)];
}

// Finds the language's row first, then the button's place in kParentsButtons: "de" with "btnTerms"
// gives index 4, "Bedingungen". The language falls back to English, but an unknown button does not
// fall back to anything.
const char* parents_button_label(const std::string& language, const std::string& button) {
    // The diary button is not in kParentsButtons. Its caption is the title of the diary page,
    // taken from that page's own labels so that the two always read the same.
    if (button == "btnDiary") return diary_labels(language).title;
    const ParentsLabels* labels = &kParentsEnglish;
    for (const auto& [code, row] : kParentsTable)
        if (language == code) labels = &row;
    for (std::size_t i = 0; i < kParentsButtons.size(); ++i)
        if (button == kParentsButtons[i]) return (*labels)[i];
    // Null means that the name has no caption here, so callers must test the result before making
    // a string of it.
    return nullptr;
}

// Gives a reference into the constant tables, never a temporary, so callers may keep it. Here too
// the loop binds by reference, since returning part of a copied row would leave the caller with a
// dead object.
const MapLabels& labels_for(const std::string& language) {
    for (const auto& [code, labels] : kTable)
        if (language == code) return labels;
    // Reached for "en", for an empty code and for plain "zh" alike, so a caller cannot tell a
    // missing translation from English itself.
    return kEnglish;
}

// Hebrew is the only language in these tables that is written right to left. Adding another one,
// such as Arabic, means naming its code here too, as nothing in the tables records the direction.
bool is_right_to_left(const std::string& language) {
    return language == "he";
}

}  // namespace pk::hub
