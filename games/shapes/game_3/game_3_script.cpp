// Game 3's main component: the intro shot, the row of three sizes and the three boxes.
#include "games/shapes/game_3/game_3_script.h"

#include <algorithm>
#include <functional>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "games/common/intro_camera.h"
#include "games/common/pop_in.h"
#include "games/common/shape_kinds.h"
#include "shell/character_animation.h"
#include "shell/general.h"

namespace pk::games {

// Sets up one round at scene start: on_start draws one shape kind, then walks listSize twice,
// shuffled for the shapes and sorted for the boxes. AddNewCharacter and AddBoxed read size and
// kind from that shared state, so both must be set before either runs. The names they give, kind
// plus size with "box_" in front for a box, are what a piece compares to know its own box.
const TypeInfo& Game_3_Script::describe() {
    static const TypeInfo info = pk::describe<Game_3_Script>("Game_3_Script")
                                     .method("SwitchCameras", &Game_3_Script::SwitchCameras)
                                     .method("AddNewCharacter", &Game_3_Script::AddNewCharacter)
                                     .method("AddBoxed", &Game_3_Script::AddBoxed)
                                     .build();
    return info;
}

void Game_3_Script::on_start() {
    // Has to come before the loops: without an intro shot the base delay drops to 0, and both Add
    // methods read it.
    if (!start_intro_camera(*this, static_cast<float>(waittime))) waittime = 0;
    listSize = {50, 35, 20};
    engine().random().shuffle_by_keys(listSize);
    tmpShapeName = random_shape_kind(engine());
    // The count outlives the scene, and the round ends only when it equals 3, so a leftover count
    // would miss the end.
    shell::General::Game_3_Current_Shape = 0;
    for (int position = 1; position <= 3; ++position) AddNewCharacter(position);
    // The shapes already carry their sizes in their names, so reordering the list no longer
    // affects them.
    std::sort(listSize.begin(), listSize.end(), std::greater<>());
    for (int position = 1; position <= 3; ++position) AddBoxed(position);
}

void Game_3_Script::SwitchCameras() {
    switch_to_main_camera(engine());
}

void Game_3_Script::AddNewCharacter(int position) {
    const int size = listSize.at(static_cast<std::size_t>(position - 1));
    // With waittime 9, places 1 to 3 pop in at 9.3, 9.6 and 9.9 seconds, at x -200, 0 and 200.
    const float delay = static_cast<float>(position) * 0.3f + static_cast<float>(waittime);
    SceneObject& shape = pop_in_copy(*engine().find("shape_temp"), *engine().find("Canvas"),
                                     {static_cast<float>(position * 200 - 400), -100},
                                     static_cast<float>(size), delay, "sounds/fx_pop_3");
    shape.get<Sprite>().picture = "shapes/" + tmpShapeName;
    shape.set_name(tmpShapeName + "_" + std::to_string(size));
    shell::CharacterAnimationScript::RandomAnimationShape(shape);
}

void Game_3_Script::AddBoxed(int position) {
    const int size = listSize.at(static_cast<std::size_t>(position - 1));
    // The boxes follow the shapes by a second.
    const float delay = static_cast<float>(position) * 0.3f + static_cast<float>(waittime) + 1;
    SceneObject& box = pop_in_copy(*engine().find("box_temp"), *engine().find("Canvas"),
                                   {static_cast<float>(position * 200 - 400), 20},
                                   static_cast<float>(size), delay, "sounds/fx_pop_1");
    box.set_name("box_" + tmpShapeName + "_" + std::to_string(size));
    // The picture is taken by index: the piece's matched() colours this same first child, so the
    // template's child order matters.
    box.child(std::size_t{0})->get<Sprite>().picture = "shapes/" + tmpShapeName;
}

}  // namespace pk::games
