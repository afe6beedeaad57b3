// The cooking game's main component, on "_GameMainController": the recipe and the progress
// through it. For the current group it lays out a column of pieces under "Canvas" and pops
// in as many meal slots on "Meal"; the pieces (Cooking_Template_Ingredient_Script) do the rest.
#pragma once

#include <vector>

#include "engine/component.h"
#include "games/food/cooking_template/ingredients.h"

namespace pk::games {

class Cooking_Template_Main_Script : public Component {
    PK_COMPONENT(Cooking_Template_Main_Script)
public:
    int Current_Ingredient_Group = 1;      // the group being played, from 1
    int Current_Ingredient_Hit_Count = 0;  // pieces of that group already used
    int TotalIngredientsGroups = 4;        // the number of the last group: 1 to the recipe's
    // The recipe, group 1 first; from the start on, index 0 holds a placeholder so that a
    // group's number is its index.
    std::vector<Ingredients> IngredientsName;

    // Lays out the pieces and meal slots of the current group; nothing once the meal is done.
    void AddIngredients();
    // Piece number `position` of the current group, popping in 0.3 s after the one before.
    void AddFirstCharacter(int position);
    // Meal slot number `position` of the current group, half a second after its piece.
    void ShowShadow(int position);

    // The record of the current group. A group beyond the recipe is out of range: the step
    // that asks for it is abandoned.
    const Ingredients& current_ingredient() const;

    void on_start() override;
};

}  // namespace pk::games
