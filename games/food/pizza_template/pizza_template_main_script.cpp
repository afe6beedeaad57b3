// The pizza template's main component: hides the meal's slots and lays out one group after
// the other, each as soon as the last piece of the group before it has landed.
#include "games/food/pizza_template/pizza_template_main_script.h"

#include "engine/engine.h"
#include "engine/sprite.h"
#include "games/food/common/meal_pieces.h"

namespace pk::games {

namespace {
constexpr float kSlotScale = 0.4f;  // a slot's scale under "Meal"
constexpr float kSlotsAfterPieces = 2;
// The column of a group's pieces, 130 layout units apart from 0.72 of the design area's
// height: a fifth would stand below it, out of a child's reach on a wide screen.
constexpr int kMostPiecesInAGroup = 4;

// The last group is one of the toppings: past it, the pizza would wait for a group that
// never comes.
std::string groups_within_toppings(const Pizza_Template_Main_Script& s) {
    const auto groups = static_cast<int>(s.IngredientsName.size());
    if (s.TotalIngredientsGroups >= 1 && s.TotalIngredientsGroups <= groups) return {};
    return "TotalIngredientsGroups must be from 1 to the " + std::to_string(groups) +
           " toppings of IngredientsName, not " + std::to_string(s.TotalIngredientsGroups);
}
}  // namespace

const TypeInfo& Pizza_Template_Main_Script::describe() {
    static const TypeInfo info =
        pk::describe<Pizza_Template_Main_Script>("Pizza_Template_Main_Script")
            .field("Current_Ingredient_Group",
                   &Pizza_Template_Main_Script::Current_Ingredient_Group)
            .field("Current_Ingredient_Hit_Count",
                   &Pizza_Template_Main_Script::Current_Ingredient_Hit_Count)
            .field("TotalIngredientsGroups", &Pizza_Template_Main_Script::TotalIngredientsGroups)
            .field("TotalIngredientsByGroup", &Pizza_Template_Main_Script::TotalIngredientsByGroup,
                   {1, kMostPiecesInAGroup})
            .field("IngredientsName", &Pizza_Template_Main_Script::IngredientsName)
            .checked_whole(&groups_within_toppings)
            .method("AddIngredients", &Pizza_Template_Main_Script::AddIngredients)
            .method("AddFirstCharacter", &Pizza_Template_Main_Script::AddFirstCharacter)
            .method("ShowShadow", &Pizza_Template_Main_Script::ShowShadow)
            .build();
    return info;
}

void Pizza_Template_Main_Script::on_start() {
    for (SceneObject* slot : engine().find("Meal")->children()) slot->set_local_scale({0, 0, 0});
    AddIngredients();
}

void Pizza_Template_Main_Script::AddIngredients() {
    if (Current_Ingredient_Group > TotalIngredientsGroups) return;
    for (int position = 1; position <= TotalIngredientsByGroup; ++position) {
        AddFirstCharacter(position);
        ShowShadow(position);
    }
}

void Pizza_Template_Main_Script::AddFirstCharacter(int position) {
    SceneObject& piece = meal::add_piece(engine(), "ingredient_temp", position,
                                         {meal::kPieceScale, meal::kPieceScale});
    piece.set_name(meal::piece_name(Current_Ingredient_Group, position));
    // A group beyond the list is a fault of the scene: this piece stays as the template drew it.
    const std::string& name =
        IngredientsName.at(static_cast<std::size_t>(Current_Ingredient_Group - 1));
    meal::dress_piece(piece, "objects/" + name, position);
}

void Pizza_Template_Main_Script::ShowShadow(int position) {
    SceneObject& slot = *engine().find(meal::slot_name(Current_Ingredient_Group, position));
    meal::pop_in_slot(slot, {kSlotScale, kSlotScale},
                      meal::pop_delay(position) + kSlotsAfterPieces);
}

}  // namespace pk::games
