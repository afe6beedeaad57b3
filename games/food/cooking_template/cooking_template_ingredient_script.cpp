// The cooking game's drop: a piece that touches a meal slot of the current group pours,
// tips out or sprinkles into it, is parked tilted over the meal and removed a few seconds
// later; the last piece of a group counts a round (even groups), ends a meal whose toy was
// won before, and brings the next group after a wait that suits what was added.
#include "games/food/cooking_template/cooking_template_ingredient_script.h"

#include <optional>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/html_colour.h"
#include "engine/layout_rect.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "games/food/common/meal_pieces.h"
#include "games/food/cooking_template/cooking_template_main_script.h"
#include "progress/played_script.h"
#include "progress/round_end.h"
#include "shell/character_animation.h"
#include "shell/effects.h"

namespace pk::games {

namespace {

constexpr Colour kOpaque{1, 1, 1, 1};

// How long a used piece stays, and the wait before the next group, by what it adds. Any
// other type is never removed and brings no next group.
struct Timing {
    float removal;
    float next_group;
};

std::optional<Timing> timing_of(IngredientsCookingEnum type) {
    switch (type) {
        case IngredientsCookingEnum::Liquid:
            return Timing{4, 3.5f};
        case IngredientsCookingEnum::Food:
            return Timing{2, 1.5f};
        case IngredientsCookingEnum::Salt:
            return Timing{4, 3};
    }
    return std::nullopt;
}

// The slot fills: its scale runs up from nothing in x and y.
void grow(Engine& engine, SceneObject& slot, float seconds, float delay) {
    engine.tweens().start(slot,
                          scale_from({0, 0, {}}).over(seconds).after(delay).eased(Ease::Linear));
}

// What is left in the glass or the shaker sinks while it empties.
void sink_contents(Engine& engine, SceneObject& piece, float to_y) {
    engine.tweens().start(
        *piece.child("glass_mask"),
        move_to({{}, to_y, {}}).over(3).after(0.3f).eased(Ease::Linear).in_local());
}

void pour(Engine& engine, SceneObject& piece, SceneObject& slot, const std::string& colour_name) {
    // A colour that does not parse pours an invisible liquid.
    const Colour colour = parse_html_colour(colour_name).value_or(Colour{0, 0, 0, 0});
    slot.get<Sprite>().colour = colour;
    Particles& stream = piece.child("glass_liquid")->get<Particles>();
    stream.set_start_colour(colour);
    stream.play();
    grow(engine, slot, 3, 0.8f);
    sink_contents(engine, piece, -1.5f);
}

void tip_out(Engine& engine, SceneObject& piece, SceneObject& slot) {
    slot.get<Sprite>().colour = kOpaque;
    for (SceneObject* child : piece.children()) {
        if (child->name().starts_with("food")) {
            Body& body = child->get<Body>();
            Sprite& sprite = child->get<Sprite>();
            body.simulated = true;
            body.gravity_scale = engine.random().range(0.2f, 0.8f);
            body.add_force({-80, 10});
            // Out of the container, out of its mask.
            sprite.mask = MaskInteraction::None;
        }
        engine.tweens().start(*child, fade_to(0).over(1).eased(Ease::Linear));
    }
    // The food shows in the meal, hidden there until now.
    for (SceneObject* food : slot.children()) food->get<Sprite>().colour = kOpaque;
    grow(engine, slot, 1, 0);
}

void sprinkle(Engine& engine, SceneObject& piece, SceneObject& slot) {
    piece.child("salt_particles")->get<Particles>().play();
    grow(engine, slot, 3, 0.8f);
    sink_contents(engine, piece, -0.5f);
}

// Tilted a quarter turn over the meal, near the top centre of the screen.
void park(SceneObject& piece) {
    piece.set_local_rotation(90);
    LayoutRect& rect = piece.get<LayoutRect>();
    rect.anchor_min = {0.5f, 1};
    rect.anchor_max = {0.5f, 1};
    rect.set_anchored_position({110, -120});
}

}  // namespace

const TypeInfo& Cooking_Template_Ingredient_Script::describe() {
    static const TypeInfo info =
        pk::describe<Cooking_Template_Ingredient_Script>("Cooking_Template_Ingredient_Script")
            .field("CanDrag", &Cooking_Template_Ingredient_Script::CanDrag)
            .field("OriginalPosition", &Cooking_Template_Ingredient_Script::OriginalPosition)
            .field("OriginalScale", &Cooking_Template_Ingredient_Script::OriginalScale)
            .build();
    return info;
}

Cooking_Template_Ingredient_Script::Cooking_Template_Ingredient_Script()
    : DraggablePiece({.match = Match::Contact}) {
    CanDrag = false;
}

// Pieces are named "meal_ingredient_temp_...", so they never pass.
bool Cooking_Template_Ingredient_Script::fits(const SceneObject& slot) const {
    const auto& main = engine().find("_GameMainController")->get<Cooking_Template_Main_Script>();
    return meal::is_slot_of(slot.name(), main.Current_Ingredient_Group);
}

void Cooking_Template_Ingredient_Script::matched(SceneObject& slot) {
    Engine& e = engine();
    auto& main = e.find("_GameMainController")->get<Cooking_Template_Main_Script>();
    const int group = main.Current_Ingredient_Group;
    const Ingredients ingredient = main.current_ingredient();
    SoundPlayer& pop = add_idle_player(slot, "sounds/fx_pop_1");
    pop.play();

    SceneObject& piece = object();
    switch (ingredient.IngredientType) {
        case IngredientsCookingEnum::Liquid:
            pour(e, piece, slot, ingredient.IngredientName);
            break;
        case IngredientsCookingEnum::Food:
            tip_out(e, piece, slot);
            break;
        case IngredientsCookingEnum::Salt:
            sprinkle(e, piece, slot);
            break;
    }
    // A piece met on its way home would otherwise fly on home after parking.
    end_flight();
    park(piece);
    slot.get<CircleCollider>().enabled = false;
    const std::optional<Timing> timing = timing_of(ingredient.IngredientType);
    if (timing) e.destroy(piece, timing->removal);

    if (++main.Current_Ingredient_Hit_Count == ingredient.IngredientQuantity) {
        if (group % 2 == 0) progress::count_round(e);
        if (group == main.TotalIngredientsGroups &&
            e.find("Played")->get<progress::Played_Script>().AlreadyWon) {
            pop.play_one_shot("sounds/kids", 0.5f);
            shell::CharacterAnimationScript::RandomAnimationBear(*e.find("Bear"));
            start_scene_routine(NewScene());
        }
        if (timing) start_scene_routine(NewIngredient(timing->next_group));
        main.Current_Ingredient_Group += 1;
        main.Current_Ingredient_Hit_Count = 0;
    }
    shell::star_burst_over(slot);
}

void Cooking_Template_Ingredient_Script::start_scene_routine(Routine routine) {
    engine().scheduler().start(std::move(routine), ObjectId{},
                               "Cooking_Template_Ingredient_Script");
}

// Both routines keep the engine from before their wait and never touch this component after
// it: the piece may be gone by then.
Routine Cooking_Template_Ingredient_Script::NewIngredient(float seconds) {
    Engine& e = engine();
    co_await wait_seconds(seconds);
    e.find("_GameMainController")->get<Cooking_Template_Main_Script>().AddIngredients();
}

Routine Cooking_Template_Ingredient_Script::NewScene() {
    Engine& e = engine();
    co_await wait_seconds(3);
    e.load_scene("MainScene");
}

}  // namespace pk::games
