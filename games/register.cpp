// Registers every component type of games/.
#include "games/register.h"

#include "games/food/cooking_template/cooking_template_ingredient_script.h"
#include "games/food/cooking_template/cooking_template_main_script.h"
#include "games/food/game_12/game_12_ingredient_script.h"
#include "games/food/game_12/game_12_script.h"
#include "games/food/game_15/game_15_ingredient_script.h"
#include "games/food/game_15/game_15_main_script.h"
#include "games/food/pizza_template/pizza_template_ingredient_script.h"
#include "games/food/pizza_template/pizza_template_main_script.h"
#include "games/other/find_template/find_template_main_script.h"
#include "games/other/find_template/find_template_shape_script.h"
#include "games/other/game_10/game_10_flavor_script.h"
#include "games/other/game_10/game_10_script.h"
#include "games/other/game_11/game_11_fish_script.h"
#include "games/other/game_11/game_11_script.h"
#include "games/other/game_5/game_5_button_script.h"
#include "games/other/game_5/game_5_script.h"
#include "games/other/hideseek_template/hideseek_template_main_script.h"
#include "games/other/hideseek_template/hideseek_template_shape_script.h"
#include "games/other/match3_template/match3_main_script.h"
#include "games/other/match3_template/match3_shape_script.h"
#include "games/shapes/game_1/game_1_script.h"
#include "games/shapes/game_1/game_1_shape_script.h"
#include "games/shapes/game_2/game_2_script.h"
#include "games/shapes/game_2/game_2_shape_script.h"
#include "games/shapes/game_3/game_3_script.h"
#include "games/shapes/game_3/game_3_shape_script.h"
#include "games/shapes/game_4/game_4_script.h"
#include "games/shapes/game_4/game_4_shape_script.h"
#include "games/shapes/game_6/game_6_script.h"
#include "games/shapes/game_6/game_6_shape_script.h"
#include "games/shapes/game_7/game_7_script.h"
#include "games/shapes/game_7/game_7_shape_script.h"

namespace pk::games {

// Hands the registry the type description of each component class in games/, the main script of a
// game first and its piece, button or ingredient script next. The descriptions come from each
// class's static describe(), which ties a name string to the class and to the fields and methods
// it exposes. A new component class needs its include above and its own line here.
void register_components(ComponentRegistry& registry) {
    registry.add(Game_1_Script::describe());
    registry.add(Game_1_Shape_Script::describe());
    // Game_2_Script exposes AddNewShadow by name, and its on_start schedules that method with the
    // same string, so a rename has to change the string in both places.
    registry.add(Game_2_Script::describe());
    registry.add(Game_2_Shape_Script::describe());
    // Game_3_Script describes methods only; its sizes and shape kind are drawn afresh in on_start.
    registry.add(Game_3_Script::describe());
    registry.add(Game_3_Shape_Script::describe());
    registry.add(Game_4_Script::describe());
    registry.add(Game_4_Shape_Script::describe());
    registry.add(Game_6_Script::describe());
    registry.add(Game_6_Shape_Script::describe());
    registry.add(Game_7_Script::describe());
    registry.add(Game_7_Shape_Script::describe());
    registry.add(Cooking_Template_Main_Script::describe());
    registry.add(Cooking_Template_Ingredient_Script::describe());
    registry.add(Game_5_Script::describe());
    registry.add(Game_5_Button_Script::describe());
    registry.add(Game_10_Script::describe());
    registry.add(Game_10_Flavor_Script::describe());
    registry.add(Game_11_Script::describe());
    registry.add(Game_11_Fish_Script::describe());
    registry.add(Pizza_Template_Main_Script::describe());
    registry.add(Pizza_Template_Ingredient_Script::describe());
    registry.add(Game_12_Script::describe());
    registry.add(Game_12_Ingredient_Script::describe());
    registry.add(Game_15_Main_Script::describe());
    registry.add(Game_15_Ingredient_Script::describe());
    // The field names of Match3_Main_Script are strings that repeat the member names letter for
    // letter, "AllwaysShowSameObject" included. Changing a member's spelling does not change its
    // string.
    registry.add(Match3_Main_Script::describe());
    // OriginalPosition is the one described field of the piece; the round set-up also writes it
    // directly. The drag offsets and the matched flag stay out of the description.
    registry.add(Match3_Shape_Script::describe());
    registry.add(Find_Template_Main_Script::describe());
    registry.add(Find_Template_Shape_Script::describe());
    // This class and Match3_Main_Script both set up a template round, but this one describes no
    // fields: its four pictures and their timing are fixed in code.
    registry.add(HideSeek_Template_Main_Script::describe());
    registry.add(HideSeek_Template_Shape_Script::describe());
}

}  // namespace pk::games
