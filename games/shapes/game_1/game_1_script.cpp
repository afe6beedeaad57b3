// Game 1's main component: the tap, the new shape's seven-second life, the round count.
#include "games/shapes/game_1/game_1_script.h"

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/pointer.h"
#include "games/common/hint_hand.h"
#include "games/common/shape_outline.h"
#include "progress/round_end.h"
#include "shell/character_animation.h"
#include "shell/general.h"

namespace pk::games {

const TypeInfo& Game_1_Script::describe() {
    static const TypeInfo info = pk::describe<Game_1_Script>("Game_1_Script")
                                     .method("AddNewCharacter", &Game_1_Script::AddNewCharacter)
                                     .build();
    return info;
}

void Game_1_Script::on_start() {
    SoundPlayer& pop = add_idle_player(object(), "sounds/fx_pop_1");
    audioPop = ref_as(&pop);
}

void Game_1_Script::on_frame() {
    // Any press is a tap: on a shape (which also starts its drag) or on a button alike.
    if (!engine().pointer().went_down_this_frame()) return;
    const Vec2 p = engine().pointer().position();
    clickPosition = engine().main_camera().screen_to_world({p.x, p.y, 0});
    AddNewCharacter();
    hide_hint_hand(engine());
    if (++CountForReward >= 10) {
        CountForReward = 0;
        progress::count_round(engine());
    }
}

void Game_1_Script::AddNewCharacter() {
    audioPop->play();
    SceneObject& shape = engine().copy(*engine().find("shape_temp"), engine().find("Canvas").get());
    shape.set_position(clickPosition);
    shape.set_local_scale({0, 0, 0});
    engine().tweens().start(shape,
                            scale_to({40, 40, std::nullopt}).over(0.1f).eased(Ease::OutBack));
    shape.get<Body>().simulated = true;
    // The collider takes the kind's outline with its picture, so the shape rests on its edges.
    show_shape_kind(shape, shell::General::GetRandomShape(engine()));
    shell::CharacterAnimationScript::RandomAnimationShape(shape);
    engine().tweens().start(shape, fade_to(0).over(1).eased(Ease::Linear).after(6));
    engine().destroy(shape, 7);
}

}  // namespace pk::games
