// The shared state of the whole run: one static record that outlives every scene and is
// never written to storage (what must outlive the run goes to the settings store).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pk {
class Engine;
}

namespace pk::shell {

class General {
public:
    General() = delete;

    static int Played;
    static bool AppOpened;
    static bool isMusicPlaying;
    static bool ParentalControlOn;
    static std::optional<std::vector<int>> RewardToyList;
    static int Game_2_Current_Shape;
    static int Game_3_Current_Shape;
    static int Game_4_Current_Shape;
    static int Game_4_Position;
    static std::string Game_5_Current_Color;
    static std::string Game_6_Current_Shape;
    static std::optional<std::vector<std::string>> Game_7_List_Colors;
    static int Game_7_Current_Fruit;
    static int Game_10_Current_Flavor;
    static std::string Game_10_Current_Color_1;
    static std::string Game_10_Current_Color_2;
    static std::string Game_10_Current_Color_3;
    static bool Game_10_Current_Correct_Flavors;
    static int Game_11_Current_Shape;
    static int Game_12_Current_Ingredient;
    static int Game_12_Current_Ingredient_Count;

    // A shape name ("shape_circle" ...) different from the one returned last.
    static std::string GetRandomShape(Engine& engine);

    // Back to the initial values (a fresh start of the application).
    static void reset();

private:
    static std::string GetRandomShape_Last;
};

// The ten-entry table of shape names behind every random shape: nine kinds, the circle in
// two places (0 and 9), so it comes up twice as often. `value` runs from 0 to 9.
const char* shape_name(int value);

// The settings-store key of a reward toy: "RewardToyList_" + reward number.
std::string reward_toy_key(const std::string& reward_number);
// The reward number of a scene: its name with every "Game_" and "_Scene" removed.
std::string reward_number(const std::string& scene_name);
inline constexpr const char* kRateThisApp = "RateThisApp";

}  // namespace pk::shell
