// Laying out and settling the pieces of the meal games; the timings are the games' own and
// shared by all of them.
#include "games/food/common/meal_pieces.h"

#include "engine/collider.h"
#include "engine/layout_rect.h"
#include "engine/sound_player.h"
#include "engine/sprite.h"
#include "shell/character_animation.h"
#include "shell/effects.h"

namespace pk::games::meal {

namespace {
const std::string kSlotPrefix = "meal_ingredient_";
}  // namespace

float pop_delay(int position) {
    return 0.3f * static_cast<float>(position);
}

std::string slot_name(int group, int place) {
    return kSlotPrefix + std::to_string(group) + "_" + std::to_string(place);
}

std::string piece_name(int group, int place) {
    return kSlotPrefix + "temp_" + std::to_string(group) + "_" + std::to_string(place);
}

bool is_slot_of(const std::string& name, int group) {
    return name.starts_with(kSlotPrefix + std::to_string(group));
}

SceneObject& add_piece(Engine& engine, const std::string& from, int position, Vec2 size) {
    SceneObject& piece = engine.copy(*engine.find(from), &*engine.find("Canvas"));
    shell::pop_in(piece, size, pop_delay(position));
    piece.get<LayoutRect>().set_anchored_position({-90, static_cast<float>(30 - 130 * position)});
    return piece;
}

void animate_in(SceneObject& piece, int position) {
    shell::CharacterAnimationScript::RandomAnimationShape(piece);
    add_idle_player(piece, "sounds/fx_pop_3").play_delayed(pop_delay(position));
}

void dress_piece(SceneObject& piece, const std::string& picture, int position) {
    piece.get<Sprite>().picture = picture;
    animate_in(piece, position);
}

void pop_in_slot(SceneObject& slot, Vec2 scale, float delay) {
    shell::pop_in(slot, scale, delay, "sounds/fx_pop_1");
}

void land_on_slot(SceneObject& piece, SceneObject& slot) {
    // A piece let go elsewhere lands on a free slot that its flight home crosses: the flight
    // ends here, or it would carry the placed piece back to the column. A piece caught while
    // still popping in lands at its full size.
    Tweens& tweens = piece.engine().tweens();
    tweens.stop_all(piece);
    piece.set_local_scale({kPieceScale, kPieceScale, piece.local_scale().z});
    piece.set_position(slot.position());
    piece.set_rotation(slot.rotation());
    slot.get<CircleCollider>().enabled = false;
    tweens.start(piece,
                 scale_by({std::nullopt, 1.3f, std::nullopt}).over(0.3f).eased(Ease::InBack));
    tweens.start(piece, scale_to({std::nullopt, kPieceScale, std::nullopt})
                            .over(0.5f)
                            .after(0.4f)
                            .eased(Ease::OutBounce));
    tweens.start(slot, fade_to(0).over(0.2f).eased(Ease::Linear));
}

void splash_at(Engine& engine, const SceneObject& slot) {
    SceneObject& splash = engine.instantiate("Prefab/PrefabSplashFx", &*engine.find("Canvas"));
    splash.set_position(slot.position());
    splash.set_local_scale({0.6f, 0.6f, 0.6f});
}

}  // namespace pk::games::meal
