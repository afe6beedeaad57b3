// The shared state record and its shape picker.
#include "shell/general.h"

#include <functional>

#include "engine/engine.h"

namespace pk::shell {

// Keeps the run's shared state and picks random shapes from one table of names. Each field is
// entered once in a list that pairs its name with a way to read it and a way to put it back; reset
// and public_fields both just walk that list. GetRandomShape remembers its last answer in the same
// record, so a reset clears that memory as well.
const char* shape_name(int value) {
    static const char* const kShapes[10] = {
        "shape_circle",    "shape_diamond", "shape_hexagon", "shape_oval",     "shape_pentagon",
        "shape_rectangle", "shape_square",  "shape_star",    "shape_triangle", "shape_circle"};
    return kShapes[value];
}

std::string General::GetRandomShape(Engine& engine) {
    std::string name;
    // Draws again until the name differs, comparing names and not numbers: after "shape_circle"
    // both 0 and 9 are refused, after "shape_star" only 7. The number of draws taken from the
    // engine's generator therefore varies. At first the last name is empty, so the first draw is
    // accepted.
    do {
        name = shape_name(engine.random().range(0, 10));
    } while (name == GetRandomShape_Last);
    GetRandomShape_Last = name;
    return name;
}

// One field of the record: its name, its value as the dump shows it (none for a list that does
// not exist yet), and its return to the value it had when the list of fields was made.
struct General::Field {
    const char* name;
    bool is_public;
    std::function<std::optional<FieldValue>()> value;
    std::function<void()> reset;
};

namespace {

std::optional<FieldValue> as_value(int v) {
    return v;
}
std::optional<FieldValue> as_value(bool v) {
    return v;
}
std::optional<FieldValue> as_value(const std::string& v) {
    return v;
}
// A list that does not exist gives no value, while an existing empty list gives an empty one.
// Numbers become texts, so {3, 7} is shown as "3" and "7".
std::optional<FieldValue> as_value(const std::optional<std::vector<int>>& list) {
    if (!list) return std::nullopt;
    StringList texts;
    for (int v : *list) texts.push_back(std::to_string(v));
    return texts;
}
std::optional<FieldValue> as_value(const std::optional<std::vector<std::string>>& list) {
    if (!list) return std::nullopt;
    return *list;
}

}  // namespace

// Made while the program starts, after the fields (general.h defines them before this), so
// each one still holds its initial value.
const std::vector<General::Field> General::fields_ = [] {
    // The member is captured by reference, so value reads what it holds at the time of the dump;
    // initial is a copy taken now, which is why this must run before anything changes the fields.
    auto field = [](const char* name, auto& member, bool is_public = true) {
        return Field{name, is_public, [&member] { return as_value(member); },
                     [&member, initial = member] { member = initial; }};
    };
    // A field missing from this list would be neither reset nor dumped, and the order here is the
    // order of the dump.
    return std::vector<Field>{
        field("Played", Played),
        field("AppOpened", AppOpened),
        field("isMusicPlaying", isMusicPlaying),
        field("ParentalControlOn", ParentalControlOn),
        field("RewardToyList", RewardToyList),
        field("Game_2_Current_Shape", Game_2_Current_Shape),
        field("Game_3_Current_Shape", Game_3_Current_Shape),
        field("Game_4_Current_Shape", Game_4_Current_Shape),
        field("Game_4_Position", Game_4_Position),
        field("Game_5_Current_Color", Game_5_Current_Color),
        field("Game_6_Current_Shape", Game_6_Current_Shape),
        field("Game_7_List_Colors", Game_7_List_Colors),
        field("Game_7_Current_Fruit", Game_7_Current_Fruit),
        field("Game_10_Current_Flavor", Game_10_Current_Flavor),
        field("Game_10_Current_Color_1", Game_10_Current_Color_1),
        field("Game_10_Current_Color_2", Game_10_Current_Color_2),
        field("Game_10_Current_Color_3", Game_10_Current_Color_3),
        field("Game_10_Current_Correct_Flavors", Game_10_Current_Correct_Flavors),
        field("Game_11_Current_Shape", Game_11_Current_Shape),
        field("Game_12_Current_Ingredient", Game_12_Current_Ingredient),
        field("Game_12_Current_Ingredient_Count", Game_12_Current_Ingredient_Count),
        field("GetRandomShape_Last", GetRandomShape_Last, false),
    };
}();

void General::reset() {
    for (const Field& f : fields_) f.reset();
}

std::vector<std::pair<std::string, FieldValue>> General::public_fields() {
    std::vector<std::pair<std::string, FieldValue>> out;
    for (const Field& f : fields_) {
        // Fields marked as not public are skipped only here; reset still restores them.
        if (!f.is_public) continue;
        if (auto value = f.value()) out.emplace_back(f.name, std::move(*value));
    }
    return out;
}

std::string reward_toy_key(const std::string& number) {
    return "RewardToyList_" + number;
}

std::string reward_number(const std::string& scene_name) {
    std::string s = scene_name;
    for (const std::string token : {"Game_", "_Scene"}) {
        // Searches from the start after each cut until the token is gone: "Game_12_Scene" becomes
        // "12_Scene" and then "12". A name with neither token, such as "MainScene", comes back
        // unchanged.
        for (auto at = s.find(token); at != std::string::npos; at = s.find(token))
            s.erase(at, token.size());
    }
    return s;
}

}  // namespace pk::shell
