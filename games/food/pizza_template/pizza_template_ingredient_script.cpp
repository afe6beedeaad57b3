// The pizza template's piece: lands on the first free slot of its group that it touches,
// and the group's last piece counts a round and brings the next group at once.
#include "games/food/pizza_template/pizza_template_ingredient_script.h"

#include "engine/engine.h"
#include "games/common/drag.h"
#include "games/food/pizza_template/meal_pieces.h"
#include "games/food/pizza_template/pizza_template_main_script.h"
#include "progress/round_end.h"

namespace pk::games {

const TypeInfo& Pizza_Template_Ingredient_Script::describe() {
    static const TypeInfo info =
        pk::describe<Pizza_Template_Ingredient_Script>("Pizza_Template_Ingredient_Script")
            .field("CanDrag", &Pizza_Template_Ingredient_Script::CanDrag)
            .build();
    return info;
}

void Pizza_Template_Ingredient_Script::on_start() {
    OriginalPosition = object().local_position();
    audioPop = ref_as(&add_idle_player(object(), "sounds/fx_pop_1"));
}

void Pizza_Template_Ingredient_Script::on_press() {
    drag::grab(object(), screenPoint, offset);
}

void Pizza_Template_Ingredient_Script::on_drag() {
    if (hit || !CanDrag) return;
    drag::follow(object(), screenPoint, offset);
}

void Pizza_Template_Ingredient_Script::on_release() {
    if (hit) return;
    drag::return_home(object(), OriginalPosition);
}

void Pizza_Template_Ingredient_Script::on_trigger(SceneObject& other) {
    if (hit) return;
    auto& main = engine().find("_GameMainController")->get<Pizza_Template_Main_Script>();
    // Slots of later groups are still scaled to nothing and filled ones have no collider,
    // so in play only a free slot of the current group passes.
    if (other.name().rfind("meal_ingredient_" + std::to_string(main.Current_Ingredient_Group), 0) !=
        0)
        return;
    hit = true;
    audioPop->play();
    meal::land_on_slot(object(), other);
    if (++main.Current_Ingredient_Hit_Count == main.TotalIngredientsByGroup) {
        progress::count_round(engine());
        main.Current_Ingredient_Group += 1;
        main.Current_Ingredient_Hit_Count = 0;
        main.AddIngredients();
    }
    meal::splash_at(engine(), other);
}

}  // namespace pk::games
