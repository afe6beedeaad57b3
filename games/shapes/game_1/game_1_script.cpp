// Game 1's main component: the tap, the new shape's seven-second life, the round count.
#include "games/shapes/game_1/game_1_script.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/layout_rect.h"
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
    retire_shapes_out_of_sight();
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
    shapes_.push_back(shape.ref());
}

// A child hammering the screen makes more shapes than the space between the walls holds: the
// pile rises far above the view (200 taps make one 25 m high, 11 m of it out of sight), and
// the weight of what is out of sight presses the shapes on screen into each other, so that
// all of them tremble for good while the physics works at their overlaps. Out of sight is out
// of the pile: a shape pushed wholly above the top of the view goes, unless a finger holds it.
void Game_1_Script::retire_shapes_out_of_sight() {
    std::erase_if(shapes_, [](const ObjectRef& shape) { return !shape; });
    if (shapes_.empty()) return;
    const View view = engine().main_camera().view();
    const float top = view.eye.y + view.half.y;
    const ObjectRef held = engine().pointer().held();
    for (const ObjectRef& shape : shapes_) {
        const float half_height = rect_size_of(*shape).y / 2 * std::abs(shape->lossy_scale().y);
        if (shape->position().y - half_height > top && shape != held) engine().destroy(*shape);
    }
}

}  // namespace pk::games
