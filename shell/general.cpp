// The shared state record and its shape picker.
#include "shell/general.h"

#include "engine/engine.h"

namespace pk::shell {

int General::Played = 0;
bool General::AppOpened = false;
bool General::isMusicPlaying = true;
bool General::ParentalControlOn = false;
std::optional<std::vector<int>> General::RewardToyList;
int General::Game_2_Current_Shape = 0;
int General::Game_3_Current_Shape = 0;
int General::Game_4_Current_Shape = 0;
int General::Game_4_Position = 1;
std::string General::Game_5_Current_Color = "red";
std::string General::Game_6_Current_Shape;
std::optional<std::vector<std::string>> General::Game_7_List_Colors;
int General::Game_7_Current_Fruit = 0;
int General::Game_10_Current_Flavor = 0;
std::string General::Game_10_Current_Color_1;
std::string General::Game_10_Current_Color_2;
std::string General::Game_10_Current_Color_3;
bool General::Game_10_Current_Correct_Flavors = false;
int General::Game_11_Current_Shape = 0;
int General::Game_12_Current_Ingredient = 0;
int General::Game_12_Current_Ingredient_Count = 0;
std::string General::GetRandomShape_Last;

const char* shape_name(int value) {
    static const char* const kShapes[10] = {
        "shape_circle",    "shape_diamond", "shape_hexagon", "shape_oval",     "shape_pentagon",
        "shape_rectangle", "shape_square",  "shape_star",    "shape_triangle", "shape_circle"};
    return kShapes[value];
}

std::string General::GetRandomShape(Engine& engine) {
    std::string name;
    do {
        name = shape_name(engine.random().range(0, 10));
    } while (name == GetRandomShape_Last);
    GetRandomShape_Last = name;
    return name;
}

void General::reset() {
    Played = 0;
    AppOpened = false;
    isMusicPlaying = true;
    ParentalControlOn = false;
    RewardToyList.reset();
    Game_2_Current_Shape = 0;
    Game_3_Current_Shape = 0;
    Game_4_Current_Shape = 0;
    Game_4_Position = 1;
    Game_5_Current_Color = "red";
    Game_6_Current_Shape.clear();
    Game_7_List_Colors.reset();
    Game_7_Current_Fruit = 0;
    Game_10_Current_Flavor = 0;
    Game_10_Current_Color_1.clear();
    Game_10_Current_Color_2.clear();
    Game_10_Current_Color_3.clear();
    Game_10_Current_Correct_Flavors = false;
    Game_11_Current_Shape = 0;
    Game_12_Current_Ingredient = 0;
    Game_12_Current_Ingredient_Count = 0;
    GetRandomShape_Last.clear();
}

std::string reward_toy_key(const std::string& number) {
    return "RewardToyList_" + number;
}

std::string reward_number(const std::string& scene_name) {
    std::string s = scene_name;
    for (const std::string token : {"Game_", "_Scene"}) {
        for (auto at = s.find(token); at != std::string::npos; at = s.find(token))
            s.erase(at, token.size());
    }
    return s;
}

}  // namespace pk::shell
