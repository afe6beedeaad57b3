// The shared state record as the headless dump shows it: every public field in declared order
// with its initial value, a list only once a scene has made it, and a fresh start that brings
// every field back whatever the games did to it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "tests/game_run.h"

namespace {

using pk::shell::General;

const nlohmann::ordered_json kInitial = nlohmann::ordered_json::parse(R"({
  "Played": 0, "AppOpened": false, "isMusicPlaying": true, "ParentalControlOn": false,
  "Game_2_Current_Shape": 0, "Game_3_Current_Shape": 0, "Game_4_Current_Shape": 0,
  "Game_4_Position": 1, "Game_5_Current_Color": "red", "Game_6_Current_Shape": "",
  "Game_7_Current_Fruit": 0, "Game_10_Current_Flavor": 0, "Game_10_Current_Color_1": "",
  "Game_10_Current_Color_2": "", "Game_10_Current_Color_3": "",
  "Game_10_Current_Correct_Flavors": false, "Game_11_Current_Shape": 0,
  "Game_12_Current_Ingredient": 0, "Game_12_Current_Ingredient_Count": 0})");

std::vector<std::string> keys(const nlohmann::ordered_json& state) {
    std::vector<std::string> out;
    for (const auto& [key, value] : state.items()) out.push_back(key);
    return out;
}

TEST(SharedState, AFreshRunShowsEveryFieldAtItsInitialValueInDeclaredOrder) {
    pk::testing::GameRun run;
    EXPECT_EQ(pk::app::game_state(), kInitial);
    EXPECT_EQ(keys(pk::app::game_state()), keys(kInitial));
}

TEST(SharedState, ListsShowInTheirPlaceOnceMadeAndAFreshStartBringsEveryFieldBack) {
    pk::testing::GameRun run;
    for (const char* scene : {"Game_7_Scene", "Game_5_Scene", "Game_10_Scene", "PlayRoom_Scene"}) {
        ASSERT_TRUE(run.engine->load_scene_now(scene));
        run.frames(2);
    }
    General::Played = 3;
    General::isMusicPlaying = false;
    const auto changed = pk::app::game_state();
    auto names = keys(kInitial);
    names.insert(names.begin() + 4, "RewardToyList");
    names.insert(names.begin() + 11, "Game_7_List_Colors");
    EXPECT_EQ(keys(changed), names);
    EXPECT_EQ(changed["Game_7_List_Colors"].size(), 3u);
    EXPECT_EQ(changed["RewardToyList"].size(), 20u) << "entry 0 and one for each game";
    EXPECT_NE(changed["Game_10_Current_Color_1"], "") << "the ice cream drew its model";
    EXPECT_EQ(changed["Played"], 3);

    run.restart({});
    EXPECT_EQ(pk::app::game_state(), kInitial);
}

}  // namespace
