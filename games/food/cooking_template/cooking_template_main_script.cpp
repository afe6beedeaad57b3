// The cooking game's set-up and the layout of each group: every meal slot is hidden at scale
// 0 with its stored home and scale, and each group brings its pieces and slots in with pops.
#include "games/food/cooking_template/cooking_template_main_script.h"

#include "engine/engine.h"
#include "engine/html_colour.h"
#include "engine/layout_rect.h"
#include "engine/sound_player.h"
#include "engine/sprite.h"
#include "games/food/common/meal_pieces.h"
#include "games/food/cooking_template/cooking_template_ingredient_script.h"

namespace pk::games {

namespace {

constexpr Colour kHidden{0, 0, 0, 0};
constexpr Colour kInvisibleSlot{1, 1, 1, 0};

const char* template_for(IngredientsCookingEnum type) {
    switch (type) {
        case IngredientsCookingEnum::Liquid:
            return "ingredient_glass";
        case IngredientsCookingEnum::Salt:
            return "ingredient_salt";
        case IngredientsCookingEnum::Food:
            break;
    }
    // Food, and a record whose type the scene left unset.
    return "ingredient_temp";
}

// The last group is one of the recipe's: past it, the meal would wait for a group that
// never comes.
std::string groups_within_recipe(const Cooking_Template_Main_Script& s) {
    const auto groups = static_cast<int>(s.IngredientsName.size());
    if (s.TotalIngredientsGroups >= 1 && s.TotalIngredientsGroups <= groups) return {};
    return "TotalIngredientsGroups must be from 1 to the " + std::to_string(groups) +
           " groups of IngredientsName, not " + std::to_string(s.TotalIngredientsGroups);
}

}  // namespace

const TypeInfo& Cooking_Template_Main_Script::describe() {
    static const TypeInfo info =
        pk::describe<Cooking_Template_Main_Script>("Cooking_Template_Main_Script")
            .field("Current_Ingredient_Group",
                   &Cooking_Template_Main_Script::Current_Ingredient_Group)
            .field("Current_Ingredient_Hit_Count",
                   &Cooking_Template_Main_Script::Current_Ingredient_Hit_Count)
            .field("TotalIngredientsGroups", &Cooking_Template_Main_Script::TotalIngredientsGroups)
            .field("IngredientsName", &Cooking_Template_Main_Script::IngredientsName)
            .checked_whole(&groups_within_recipe)
            .method("AddIngredients", &Cooking_Template_Main_Script::AddIngredients)
            .method("AddFirstCharacter", &Cooking_Template_Main_Script::AddFirstCharacter)
            .method("ShowShadow", &Cooking_Template_Main_Script::ShowShadow)
            .build();
    return info;
}

void Cooking_Template_Main_Script::on_start() {
    IngredientsName.insert(IngredientsName.begin(), Ingredients{});
    // A slot without the piece component, or a child of a slot without a sprite, ends the
    // set-up there: the slots after it keep their laid-out look and no group is laid out.
    for (SceneObject* slot : engine().find("Meal")->children()) {
        if (slot->name() == "MealMask") continue;
        auto& stored = slot->get<Cooking_Template_Ingredient_Script>();
        stored.OriginalScale = slot->local_scale();
        stored.OriginalPosition = slot->local_position();
        slot->set_local_scale({0, 0, 0});
        for (SceneObject* food : slot->children()) food->get<Sprite>().colour = kHidden;
    }
    AddIngredients();
}

const Ingredients& Cooking_Template_Main_Script::current_ingredient() const {
    return IngredientsName.at(static_cast<std::size_t>(Current_Ingredient_Group));
}

void Cooking_Template_Main_Script::AddIngredients() {
    if (Current_Ingredient_Group > TotalIngredientsGroups) return;
    const int quantity = current_ingredient().IngredientQuantity;
    for (int position = 1; position <= quantity; ++position) {
        AddFirstCharacter(position);
        ShowShadow(position);
    }
}

void Cooking_Template_Main_Script::AddFirstCharacter(int position) {
    const Ingredients& ingredient = current_ingredient();
    const std::string from = template_for(ingredient.IngredientType);
    const Vec3 scale = engine().find(from)->local_scale();
    SceneObject& piece = meal::add_piece(engine(), from, position, {scale.x, scale.y});
    piece.set_name(meal::piece_name(Current_Ingredient_Group, position));
    switch (ingredient.IngredientType) {
        case IngredientsCookingEnum::Liquid:
            piece.child("glass_mask")->get<Sprite>().colour =
                parse_html_colour(ingredient.IngredientName).value_or(kHidden);
            break;
        case IngredientsCookingEnum::Food:
            for (SceneObject* child : piece.children()) {
                if (child->name().starts_with("food_"))
                    child->get<Sprite>().picture = "objects/" + ingredient.IngredientName;
            }
            break;
        case IngredientsCookingEnum::Salt:
            break;
    }
    meal::animate_in(piece, position);
}

void Cooking_Template_Main_Script::ShowShadow(int position) {
    SceneObject& slot = *engine().find(meal::slot_name(Current_Ingredient_Group, position));
    const auto& stored = slot.get<Cooking_Template_Ingredient_Script>();
    slot.set_local_position(stored.OriginalPosition);
    // Half a second after its piece.
    meal::pop_in_slot(slot, {stored.OriginalScale.x, stored.OriginalScale.y},
                      meal::pop_delay(position) + 0.5f);
    // Invisible until a piece fills it.
    slot.get<Sprite>().colour = kInvisibleSlot;
}

}  // namespace pk::games
