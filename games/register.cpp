// Registers every component type of games/.
#include "games/register.h"

#include "games/food/cooking_template/cooking_template_ingredient_script.h"
#include "games/food/cooking_template/cooking_template_main_script.h"
#include "games/shapes/game_1/game_1_script.h"
#include "games/shapes/game_1/game_1_shape_script.h"
#include "games/shapes/game_2/game_2_script.h"
#include "games/shapes/game_2/game_2_shape_script.h"

namespace pk::games {

void register_components(ComponentRegistry& registry) {
    registry.add(Game_1_Script::describe());
    registry.add(Game_1_Shape_Script::describe());
    registry.add(Game_2_Script::describe());
    registry.add(Game_2_Shape_Script::describe());
    registry.add(Cooking_Template_Main_Script::describe());
    registry.add(Cooking_Template_Ingredient_Script::describe());
}

}  // namespace pk::games
