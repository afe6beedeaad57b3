// Game 15, burger, on "_GameMainController": a fixed recipe of eight layers built in code;
// each layer is laid out as a column of pieces while its slots on the burger pop in, and
// every second layer counts a round. The scene sets how many layers are played.
#pragma once

#include <vector>

#include "engine/component.h"
#include "games/food/game_15/ingredients_struct.h"

namespace pk::games {

class Game_15_Main_Script : public Component {
    PK_COMPONENT(Game_15_Main_Script)
public:
    int Current_Ingredient_Group = 1;
    int Current_Ingredient_Hit_Count = 0;
    int TotalIngredientsGroups = 4;  // the last layer: 1 to the recipe's 8
    // The recipe by layer number; index 0 is a placeholder. Replaced when the scene starts,
    // so a scene file has nothing to say about it.
    std::vector<IngredientsStruct> IngredientsName;

    // Lays out the current layer, or nothing once the last layer is done.
    void AddIngredients();
    // Piece `position` (1 to the layer's quantity) of the current layer.
    void AddFirstCharacter(int position);
    // Slot `position` of the current layer.
    void ShowShadow(int position);

    void on_start() override;
};

}  // namespace pk::games
