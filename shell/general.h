// The shared state of the whole run: one static record that outlives every scene and is
// never written to storage (what must outlive the run goes to the settings store).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/field_value.h"

namespace pk {
class Engine;
}

namespace pk::shell {

// The fields in declared order with their initial values; general.cpp describes them once by
// name, for the return to these values and for the headless dump.
class General {
public:
    General() = delete;

    static inline int Played = 0;
    static inline bool AppOpened = false;
    static inline bool isMusicPlaying = true;
    static inline bool ParentalControlOn = false;
    static inline std::optional<std::vector<int>> RewardToyList;
    static inline int Game_2_Current_Shape = 0;
    static inline int Game_3_Current_Shape = 0;
    static inline int Game_4_Current_Shape = 0;
    static inline int Game_4_Position = 1;
    static inline std::string Game_5_Current_Color = "red";
    static inline std::string Game_6_Current_Shape;
    static inline std::optional<std::vector<std::string>> Game_7_List_Colors;
    static inline int Game_7_Current_Fruit = 0;
    static inline int Game_10_Current_Flavor = 0;
    static inline std::string Game_10_Current_Color_1;
    static inline std::string Game_10_Current_Color_2;
    static inline std::string Game_10_Current_Color_3;
    static inline bool Game_10_Current_Correct_Flavors = false;
    static inline int Game_11_Current_Shape = 0;
    static inline int Game_12_Current_Ingredient = 0;
    static inline int Game_12_Current_Ingredient_Count = 0;

    // A shape name ("shape_circle" ...) different from the one returned last.
    static std::string GetRandomShape(Engine& engine);

    // Back to the initial values (a fresh start of the application).
    static void reset();
    // Every public field by name, in declared order, as the headless dump shows it; a list
    // that does not exist yet is left out.
    static std::vector<std::pair<std::string, FieldValue>> public_fields();

private:
    struct Field;
    // Every field once, by name; made as the program starts, from the initial values.
    static const std::vector<Field> fields_;

    static inline std::string GetRandomShape_Last;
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
