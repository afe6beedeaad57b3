// Game 2's main component: the intro shot, the row of shapes and the shadows in turn.
#include "games/shapes/game_2/game_2_script.h"

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/layout_rect.h"
#include "engine/sound_player.h"
#include "engine/sprite.h"
#include "games/common/hint_hand.h"
#include "games/common/intro_camera.h"
#include "games/common/pop_in.h"
#include "games/common/shape_kinds.h"
#include "shell/character_animation.h"
#include "shell/effects.h"
#include "shell/general.h"

namespace pk::games {

// Builds the row first and the shadows one at a time afterwards, with shapeList linking the two:
// each new shape adds its kind, and each shadow reads the entry at the shared
// Game_2_Current_Shape. The first shadow comes from a delayed call, later ones from the piece
// script, which advances that index before calling AddNewShadow. Object names carry the pairing, a
// shape being named after its kind and its shadow after the kind plus "_shadow".
const TypeInfo& Game_2_Script::describe() {
    static const TypeInfo info = pk::describe<Game_2_Script>("Game_2_Script")
                                     .field("shapeList", &Game_2_Script::shapeList)
                                     .method("SwitchCameras", &Game_2_Script::SwitchCameras)
                                     .method("AddNewShadow", &Game_2_Script::AddNewShadow)
                                     .method("AddNewCharacter", &Game_2_Script::AddNewCharacter)
                                     .build();
    return info;
}

void Game_2_Script::on_start() {
    // Must precede the shapes and the delayed call, which both read waittime.
    if (!start_intro_camera(*this, static_cast<float>(waittime))) waittime = 0;
    shell::General::Game_2_Current_Shape = 0;
    for (int position = 1; position <= 5; ++position) AddNewCharacter(position);
    // With the intro this is 6 + 2 = 8 s, after the fifth shape has begun to pop in at 5 * 0.3 + 6
    // = 7.5 s; without it, 2 s against 1.5 s.
    invoke("AddNewShadow", static_cast<float>(waittime + 2));
}

void Game_2_Script::SwitchCameras() {
    switch_to_main_camera(engine());
}

void Game_2_Script::AddNewCharacter(int position) {
    // The pop sound and the growth start together, one place after the other.
    const float delay = static_cast<float>(position) * 0.3f + static_cast<float>(waittime);
    // Places are 135 units apart, with x running from -295 at position 1 to 245 at position 5.
    SceneObject& shape =
        pop_in_copy(*engine().find("shape_temp"), object(),
                    {static_cast<float>(position * 135 - 430), 100}, 30, delay, "sounds/fx_pop_3");
    shape.get<SortingGroup>().order = 10;
    const std::string kind = random_shape_kind(engine());
    shape.get<Sprite>().picture = "shapes/" + kind;
    shape.set_name(kind);
    shapeList.push_back(kind);
    // Reshuffled after every addition, so the order is final only once the fifth shape is in; a
    // shape added after the first shadow would change which kinds are still to come.
    engine().random().shuffle_by_keys(shapeList);
    shell::CharacterAnimationScript::RandomAnimationShape(shape);
}

void Game_2_Script::AddNewShadow() {
    // The shadow shares its parent with the row, which lets the piece script copy the shadow's
    // local position straight onto the matched piece.
    SceneObject& shadow = engine().copy(*engine().find("shape_temp"), &object());
    // The index must be below the list's size, 0 to 4 in a full round; at() throws beyond that.
    const std::string& kind =
        shapeList.at(static_cast<std::size_t>(shell::General::Game_2_Current_Shape));
    shadow.get<Sprite>().picture = "shapes/" + kind;
    // The piece script searches for exactly this name, so the suffix must stay the same in both
    // places.
    shadow.set_name(kind + "_shadow");
    shadow.child("kawaii_faces_2")->set_active(false);
    shell::pop_in(shadow, {30, 30}, 1);
    shadow.get<LayoutRect>().set_anchored_position({0, 300});
    shadow.get<Sprite>().colour = {0, 0, 0, 0.5f};
    // A shadow is a target, never a piece: it cannot be pressed.
    shadow.get<CircleCollider>().enabled = false;
    add_idle_player(shadow, "sounds/fx_pop_1").play();
    if (ObjectRef hand = engine().find("hand_click")) {
        // The hand takes the shape of the new shadow up to it, again and again.
        hand->set_local_scale({kHintHandScale, kHintHandScale, kHintHandScale});
        if (ObjectRef shape = engine().find(kind))
            point_hint_hand(engine(), shape->position(), shadow.position(), 1.5f, 0.5f);
    }
}

}  // namespace pk::games
