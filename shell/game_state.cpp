// The shared state as named values for the headless dump, and the start-up step.
#include "shell/game_state.h"

#include "shell/analytics_disabler.h"
#include "shell/general.h"
#include "shell/parents_choices.h"

namespace pk::shell {

void before_first_scene(Engine& engine) {
    AnalyticsDisabler::Run(engine);
    apply_parents_choices(engine);
}

std::vector<std::pair<std::string, FieldValue>> shared_state() {
    std::vector<std::pair<std::string, FieldValue>> out = {
        {"Played", General::Played},
        {"AppOpened", General::AppOpened},
        {"isMusicPlaying", General::isMusicPlaying},
        {"ParentalControlOn", General::ParentalControlOn},
    };
    if (General::RewardToyList) {
        StringList list;
        for (int v : *General::RewardToyList) list.push_back(std::to_string(v));
        out.emplace_back("RewardToyList", list);
    }
    out.insert(out.end(), {{"Game_2_Current_Shape", General::Game_2_Current_Shape},
                           {"Game_3_Current_Shape", General::Game_3_Current_Shape},
                           {"Game_4_Current_Shape", General::Game_4_Current_Shape},
                           {"Game_4_Position", General::Game_4_Position},
                           {"Game_5_Current_Color", General::Game_5_Current_Color},
                           {"Game_6_Current_Shape", General::Game_6_Current_Shape}});
    if (General::Game_7_List_Colors)
        out.emplace_back("Game_7_List_Colors", *General::Game_7_List_Colors);
    out.insert(out.end(),
               {{"Game_7_Current_Fruit", General::Game_7_Current_Fruit},
                {"Game_10_Current_Flavor", General::Game_10_Current_Flavor},
                {"Game_10_Current_Color_1", General::Game_10_Current_Color_1},
                {"Game_10_Current_Color_2", General::Game_10_Current_Color_2},
                {"Game_10_Current_Color_3", General::Game_10_Current_Color_3},
                {"Game_10_Current_Correct_Flavors", General::Game_10_Current_Correct_Flavors},
                {"Game_11_Current_Shape", General::Game_11_Current_Shape},
                {"Game_12_Current_Ingredient", General::Game_12_Current_Ingredient},
                {"Game_12_Current_Ingredient_Count", General::Game_12_Current_Ingredient_Count}});
    return out;
}

void reset_shared_state() {
    General::reset();
}

}  // namespace pk::shell
