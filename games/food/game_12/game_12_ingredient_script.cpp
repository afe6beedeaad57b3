// Game 12's piece: lands on a free spot of its topping.
#include "games/food/game_12/game_12_ingredient_script.h"

#include "engine/engine.h"
#include "games/food/common/meal_pieces.h"
#include "games/food/game_12/game_12_script.h"
#include "progress/round_end.h"
#include "shell/general.h"

namespace pk::games {

using shell::General;

const TypeInfo& Game_12_Ingredient_Script::describe() {
    static const TypeInfo info =
        pk::describe<Game_12_Ingredient_Script>("Game_12_Ingredient_Script").build();
    return info;
}

Game_12_Ingredient_Script::Game_12_Ingredient_Script()
    : DraggablePiece({.match = Match::Contact, .clip = "sounds/fx_pop_1"}) {}

bool Game_12_Ingredient_Script::fits(const SceneObject& spot) const {
    // The piece carries its topping's bare name, so "pizza_basil" fits "pizza_basil_1" to
    // "pizza_basil_4" alike, whichever piece of the four it is.
    return spot.name().find(object().name() + "_") != std::string::npos;
}

void Game_12_Ingredient_Script::matched(SceneObject& spot) {
    audio->play();
    meal::land_on_slot(object(), spot);
    // The count is shared through General, since each drop is handled by a different piece object.
    if (++General::Game_12_Current_Ingredient_Count == Game_12_Script::kPiecesPerTopping) {
        progress::count_round(engine());
        General::Game_12_Current_Ingredient_Count = 0;
        // Must move on before AddIngredients, which reads this number to choose the topping. After
        // the fourth topping it becomes 5, and that call lays out nothing.
        General::Game_12_Current_Ingredient += 1;
        engine().find("Canvas")->get<Game_12_Script>().AddIngredients();
    }
    meal::splash_at(engine(), spot);
}

}  // namespace pk::games
