// The pizza template's piece: lands on the first free slot of its group that it touches.
#include "games/food/pizza_template/pizza_template_ingredient_script.h"

#include "engine/engine.h"
#include "games/food/common/meal_pieces.h"
#include "games/food/pizza_template/pizza_template_main_script.h"
#include "progress/round_end.h"

namespace pk::games {

namespace {
// Looked up by name on each call, so the scene must have a "_GameMainController" that carries the
// main script.
Pizza_Template_Main_Script& main_of(Engine& engine) {
    return engine.find("_GameMainController")->get<Pizza_Template_Main_Script>();
}
}  // namespace

const TypeInfo& Pizza_Template_Ingredient_Script::describe() {
    static const TypeInfo info =
        pk::describe<Pizza_Template_Ingredient_Script>("Pizza_Template_Ingredient_Script")
            .field("CanDrag", &Pizza_Template_Ingredient_Script::CanDrag)
            .build();
    return info;
}

Pizza_Template_Ingredient_Script::Pizza_Template_Ingredient_Script()
    : DraggablePiece({.match = Match::Contact, .clip = "sounds/fx_pop_1"}) {}

// The group is read afresh at each test, so a slot is judged by the group current now, not by the
// one the piece was made for.
bool Pizza_Template_Ingredient_Script::fits(const SceneObject& slot) const {
    return meal::is_slot_of(slot.name(), main_of(engine()).Current_Ingredient_Group);
}

void Pizza_Template_Ingredient_Script::matched(SceneObject& slot) {
    auto& main = main_of(engine());
    audio->play();
    meal::land_on_slot(object(), slot);
    // With 4 pieces to a group, landings 1 to 3 only raise the count; the fourth makes it 4 and
    // closes the group.
    if (++main.Current_Ingredient_Hit_Count == main.TotalIngredientsByGroup) {
        progress::count_round(engine());
        // The group must move on before AddIngredients, which names pieces and finds slots by it.
        // After group 4 of 4 it becomes 5, and AddIngredients lays out nothing.
        main.Current_Ingredient_Group += 1;
        main.Current_Ingredient_Hit_Count = 0;
        main.AddIngredients();
    }
    meal::splash_at(engine(), slot);
}

}  // namespace pk::games
