// Game 12's main component: the spots start hidden, and each topping is laid out when the
// one before it is complete.
#include "games/food/game_12/game_12_script.h"

#include <array>

#include "engine/engine.h"
#include "games/food/common/meal_pieces.h"
#include "shell/general.h"

namespace pk::games {

using shell::General;

namespace {
constexpr int kToppings = 4;
// The mushroom's topping number, counted from 1: it has to agree with its place in topping_name's
// list.
constexpr int kMushroom = 4;
constexpr float kSpotScale = 0.4f;  // a spot's scale under the pizza
// Seconds added to a piece's own pop delay, so that each spot appears two seconds after the piece
// of the same position.
constexpr float kSpotsAfterPieces = 2;
}  // namespace

const TypeInfo& Game_12_Script::describe() {
    static const TypeInfo info =
        pk::describe<Game_12_Script>("Game_12_Script")
            .method("AddIngredients", &Game_12_Script::AddIngredients)
            .method("AddFirstCharacter", &Game_12_Script::AddFirstCharacter)
            .method("ShowShadow", &Game_12_Script::ShowShadow)
            .build();
    return info;
}

std::string Game_12_Script::topping_name(int topping) {
    // The order here is the order of play.
    static const std::array<const char*, kToppings> kNames = {"pizza_tomatoe", "pizza_pepperoni",
                                                              "pizza_basil", "pizza_mushroom"};
    // Toppings count from 1 and the array from 0. A number outside 1 to 4 makes at() throw: 5 asks
    // for index 4, and 0 wraps round to a huge index.
    return kNames.at(static_cast<std::size_t>(topping - 1));
}

void Game_12_Script::on_start() {
    // Both values are set before AddIngredients runs, as it takes the topping to lay out from
    // General.
    General::Game_12_Current_Ingredient = 1;
    General::Game_12_Current_Ingredient_Count = 0;
    for (int n = 1; n <= kPiecesPerTopping; ++n) {
        // Hides all 16 spots, four for each topping, so the order of this list does not matter.
        // ShowShadow later brings them back four at a time.
        for (const char* topping :
             {"pizza_pepperoni_", "pizza_tomatoe_", "pizza_basil_", "pizza_mushroom_"}) {
            engine().find(topping + std::to_string(n))->set_local_scale({0, 0, 0});
        }
    }
    AddIngredients();
}

void Game_12_Script::AddIngredients() {
    const int topping = General::Game_12_Current_Ingredient;
    if (topping < 1 || topping > kToppings) return;
    for (int position = 1; position <= kPiecesPerTopping; ++position) {
        AddFirstCharacter(position);
        ShowShadow(position);
    }
}

void Game_12_Script::AddFirstCharacter(int position) {
    SceneObject& piece = meal::add_piece(engine(), "ingredient_temp", position,
                                         {meal::kPieceScale, meal::kPieceScale});
    const int topping = General::Game_12_Current_Ingredient;
    // The name comes before the dressing below, which builds the picture path from it. The piece's
    // drop test also compares this name with the spot's, so the four pieces of a topping share it
    // without a number.
    piece.set_name(topping_name(topping));
    // The mushroom's face sits on its small stem.
    if (topping == kMushroom) piece.child("kawaii_faces_2")->set_local_scale({0.5f, 0.5f, 0.5f});
    meal::dress_piece(piece, "objects/" + piece.name(), position);
}

void Game_12_Script::ShowShadow(int position) {
    const std::string spot =
        topping_name(General::Game_12_Current_Ingredient) + "_" + std::to_string(position);
    meal::pop_in_slot(*engine().find(spot), {kSpotScale, kSpotScale},
                      meal::pop_delay(position) + kSpotsAfterPieces);
}

}  // namespace pk::games
