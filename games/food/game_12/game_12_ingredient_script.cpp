// Game 12's piece: lands on a free spot of its topping; the topping's fourth piece counts a
// round and brings the next topping at once.
#include "games/food/game_12/game_12_ingredient_script.h"

#include "engine/engine.h"
#include "games/common/drag.h"
#include "games/food/game_12/game_12_script.h"
#include "games/food/pizza_template/meal_pieces.h"
#include "progress/round_end.h"
#include "shell/general.h"

namespace pk::games {

using shell::General;

const TypeInfo& Game_12_Ingredient_Script::describe() {
    static const TypeInfo info =
        pk::describe<Game_12_Ingredient_Script>("Game_12_Ingredient_Script").build();
    return info;
}

void Game_12_Ingredient_Script::on_start() {
    OriginalPosition = object().local_position();
    audioPop = ref_as(&add_idle_player(object(), "sounds/fx_pop_1"));
}

void Game_12_Ingredient_Script::on_press() {
    drag::grab(object(), screenPoint, offset);
}

void Game_12_Ingredient_Script::on_drag() {
    if (hit) return;
    drag::follow(object(), screenPoint, offset);
}

void Game_12_Ingredient_Script::on_release() {
    if (hit) return;
    drag::return_home(object(), OriginalPosition);
}

void Game_12_Ingredient_Script::on_trigger(SceneObject& other) {
    if (hit || other.name().find(object().name() + "_") == std::string::npos) return;
    hit = true;
    audioPop->play();
    meal::land_on_slot(object(), other);
    if (++General::Game_12_Current_Ingredient_Count == Game_12_Script::kPiecesPerTopping) {
        progress::count_round(engine());
        General::Game_12_Current_Ingredient_Count = 0;
        General::Game_12_Current_Ingredient += 1;
        engine().find("Canvas")->get<Game_12_Script>().AddIngredients();
    }
    meal::splash_at(engine(), other);
}

}  // namespace pk::games
