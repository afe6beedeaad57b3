// Game 15's main component: the recipe, the slots' laid-out places and sizes kept before
// they are hidden, and one layer after the other.
#include "games/food/game_15/game_15_main_script.h"

#include <array>

#include "engine/engine.h"
#include "games/food/common/meal_pieces.h"
#include "games/food/game_15/game_15_ingredient_script.h"

namespace pk::games {

namespace {
// A piece takes 0.5 s to grow, so each slot starts just as the piece of its number reaches full
// size: piece 1 grows from 0.3 s to 0.8 s, and slot 1 starts at 0.8 s.
constexpr float kSlotsAfterPieces = 0.5f;

struct Layer {
    const char* picture;  // in "objects/"
    int pieces;
};
// The burger, bottom layer first. A scene's last layer is one of these: past them, the burger
// would wait for a layer never laid out.
constexpr std::array<Layer, 8> kRecipe = {{{"pickle", 3},
                                           {"cheese", 1},
                                           {"pizza_tomatoe", 2},
                                           {"food_meat", 1},
                                           {"food_lettuce", 3},
                                           {"food_onion", 2},
                                           {"food_ketchup", 1},
                                           {"food_burguer_top", 1}}};
constexpr int kLayers = static_cast<int>(kRecipe.size());
}  // namespace

const TypeInfo& Game_15_Main_Script::describe() {
    static const TypeInfo info =
        pk::describe<Game_15_Main_Script>("Game_15_Main_Script")
            .field("Current_Ingredient_Group", &Game_15_Main_Script::Current_Ingredient_Group)
            .field("Current_Ingredient_Hit_Count",
                   &Game_15_Main_Script::Current_Ingredient_Hit_Count)
            .field("TotalIngredientsGroups", &Game_15_Main_Script::TotalIngredientsGroups,
                   {1, kLayers})
            .method("AddIngredients", &Game_15_Main_Script::AddIngredients)
            .method("AddFirstCharacter", &Game_15_Main_Script::AddFirstCharacter)
            .method("ShowShadow", &Game_15_Main_Script::ShowShadow)
            .build();
    return info;
}

void Game_15_Main_Script::on_start() {
    IngredientsName = {{"", 0}};
    for (const Layer& layer : kRecipe) IngredientsName.emplace_back(layer.picture, layer.pieces);
    // A child without the slot component is a fault of the scene: the set-up stops there.
    for (SceneObject* slot : engine().find("Meal")->children()) {
        auto& stored = slot->get<Game_15_Ingredient_Script>();
        stored.OriginalScale = slot->local_scale();
        stored.OriginalPosition = slot->local_position();
        slot->set_local_scale({0, 0, 0});
    }
    AddIngredients();
}

void Game_15_Main_Script::AddIngredients() {
    if (Current_Ingredient_Group > TotalIngredientsGroups) return;
    // Past the recipe's last layer this is a fault of the scene, and nothing is laid out.
    const IngredientsStruct& layer =
        IngredientsName.at(static_cast<std::size_t>(Current_Ingredient_Group));
    for (int position = 1; position <= layer.IngredientQuantity; ++position) {
        AddFirstCharacter(position);
        ShowShadow(position);
    }
}

void Game_15_Main_Script::AddFirstCharacter(int position) {
    SceneObject& piece = meal::add_piece(engine(), "ingredient_temp", position,
                                         {meal::kPieceScale, meal::kPieceScale});
    piece.set_name(meal::piece_name(Current_Ingredient_Group, position));
    // A piece let go flies back to its own place in the column: the template's home is one
    // point for all of them, on top of the second piece, where a third pickle looked lost.
    piece.get<Game_15_Ingredient_Script>().OriginalPosition = piece.local_position();
    const IngredientsStruct& layer =
        IngredientsName.at(static_cast<std::size_t>(Current_Ingredient_Group));
    meal::dress_piece(piece, "objects/" + layer.IngredientName, position);
}

void Game_15_Main_Script::ShowShadow(int position) {
    SceneObject& slot = *engine().find(meal::slot_name(Current_Ingredient_Group, position));
    const auto& stored = slot.get<Game_15_Ingredient_Script>();
    slot.set_local_position(stored.OriginalPosition);
    meal::pop_in_slot(slot, {stored.OriginalScale.x, stored.OriginalScale.y},
                      meal::pop_delay(position) + kSlotsAfterPieces);
}

}  // namespace pk::games
