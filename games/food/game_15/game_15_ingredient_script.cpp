// Game 15's piece: on a free slot of the current layer it vanishes with a splash while the
// slot turns to full colour with a bounce; the layer's last piece brings the next layer,
// every even layer counts a round, and the last layer of a burger whose toy was won before
// ends the game with a cheer.
#include "games/food/game_15/game_15_ingredient_script.h"

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "games/food/common/meal_pieces.h"
#include "games/food/game_15/game_15_main_script.h"
#include "progress/played_script.h"
#include "progress/round_end.h"
#include "shell/character_animation.h"

namespace pk::games {

namespace {
constexpr float kUsedPieceLingers = 5;
}  // namespace

const TypeInfo& Game_15_Ingredient_Script::describe() {
    static const TypeInfo info =
        pk::describe<Game_15_Ingredient_Script>("Game_15_Ingredient_Script")
            .field("CanDrag", &Game_15_Ingredient_Script::CanDrag)
            .field("OriginalPosition", &Game_15_Ingredient_Script::OriginalPosition)
            .field("OriginalScale", &Game_15_Ingredient_Script::OriginalScale)
            .build();
    return info;
}

Routine Game_15_Ingredient_Script::NewScene() {
    // The engine is taken before the wait: the piece may be gone when it ends.
    Engine& engine_at_start = engine();
    co_await wait_seconds(3);
    engine_at_start.load_scene("MainScene");
}

Game_15_Ingredient_Script::Game_15_Ingredient_Script()
    : DraggablePiece({.match = Match::Contact, .keeps_copied_home = true}) {}

bool Game_15_Ingredient_Script::fits(const SceneObject& slot) const {
    const auto& main = engine().find("_GameMainController")->get<Game_15_Main_Script>();
    return meal::is_slot_of(slot.name(), main.Current_Ingredient_Group);
}

void Game_15_Ingredient_Script::matched(SceneObject& slot) {
    auto& main = engine().find("_GameMainController")->get<Game_15_Main_Script>();
    const int layer = main.Current_Ingredient_Group;
    SoundPlayer& slot_sound = add_idle_player(slot, "sounds/fx_pop_1");
    slot_sound.play();
    slot.get<Sprite>().colour = {1, 1, 1, 1};
    engine().tweens().start(
        slot, scale_from({std::nullopt, 0.7f, std::nullopt}).over(0.5f).eased(Ease::OutBounce));
    slot.get<CircleCollider>().enabled = false;
    const int quantity =
        main.IngredientsName.at(static_cast<std::size_t>(layer)).IngredientQuantity;
    if (++main.Current_Ingredient_Hit_Count == quantity) {
        if (layer % 2 == 0) progress::count_round(engine());
        if (layer == main.TotalIngredientsGroups &&
            engine().find("Played")->get<progress::Played_Script>().AlreadyWon) {
            slot_sound.play_one_shot("sounds/kids", 0.5f);
            shell::CharacterAnimationScript::RandomAnimationBear(*engine().find("Bear"));
            // Scene-owned, so the wait runs to its end whatever becomes of this piece.
            engine().scheduler().start(NewScene(), ObjectId{},
                                       "Game_15_Ingredient_Script.NewScene");
        }
        main.Current_Ingredient_Group += 1;
        main.Current_Ingredient_Hit_Count = 0;
        main.AddIngredients();
    }
    meal::splash_at(engine(), slot);
    object().set_local_scale({0, 0, 0});
    engine().destroy(object(), kUsedPieceLingers);
}

}  // namespace pk::games
