// The pizza template, on "_GameMainController": the meal's slots come in numbered groups of
// equal size, one topping each; the current group is laid out as a column of pieces, and
// its slots pop in on the meal two seconds later. The scene decides the toppings and counts.
#pragma once

#include "engine/component.h"

namespace pk::games {

class Pizza_Template_Main_Script : public Component {
    PK_COMPONENT(Pizza_Template_Main_Script)
public:
    int Current_Ingredient_Group = 1;
    int Current_Ingredient_Hit_Count = 0;
    int TotalIngredientsGroups = 4;   // 1 to the toppings of IngredientsName
    int TotalIngredientsByGroup = 4;  // pieces in each group's column: 1 to 4
    // Group G shows the picture "objects/" + IngredientsName[G - 1].
    StringList IngredientsName;

    // Lays out the current group, or nothing once the last group is done.
    void AddIngredients();
    // Piece `position` (1 to TotalIngredientsByGroup) of the current group.
    void AddFirstCharacter(int position);
    // Slot `position` of the current group.
    void ShowShadow(int position);

    void on_start() override;
};

}  // namespace pk::games
