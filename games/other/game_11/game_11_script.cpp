// Game 11's round: the kind drawn first, then the fish growing in at 0.3 s steps and the
// bowls following a second later, each with its pop.
#include "games/other/game_11/game_11_script.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/layout_rect.h"
#include "engine/sound_player.h"
#include "shell/character_animation.h"
#include "shell/effects.h"
#include "shell/general.h"

namespace pk::games {

namespace {
constexpr const char* kKinds[] = {"fish_clownfish", "fish_tang"};
constexpr float kStep = 0.3f;  // seconds between the entrances of two places
constexpr float kBowlsLater = 1;

float row_x(int position) {
    return static_cast<float>(200 * position - 400);
}
}  // namespace

const TypeInfo& Game_11_Script::describe() {
    static const TypeInfo info = pk::describe<Game_11_Script>("Game_11_Script")
                                     .method("AddNewCharacter", &Game_11_Script::AddNewCharacter)
                                     .method("AddBoxed", &Game_11_Script::AddBoxed)
                                     .build();
    return info;
}

void Game_11_Script::on_start() {
    // Each kind has its own template, so the kind drawn is the fish the child sees.
    tmpShapeName = kKinds[engine().random().range(0, 2)];
    listSize = {1, 2, 3};
    engine().random().shuffle_by_keys(listSize);
    // The fish script ends the round only when this count equals exactly 3, so a count left from
    // the last round would make it miss the end.
    shell::General::Game_11_Current_Shape = 0;
    for (int position = 1; position <= 3; ++position) AddNewCharacter(position);
    // Sorting has to wait until the fish are made, because both loops read their sizes from this
    // list by place. A shuffle of 3, 1, 2 gives fish in that order under bowls 1, 2, 3.
    std::sort(listSize.begin(), listSize.end());
    for (int position = 1; position <= 3; ++position) AddBoxed(position);
}

void Game_11_Script::AddNewCharacter(int position) {
    const int size = listSize.at(static_cast<std::size_t>(position - 1));
    SceneObject& fish = engine().copy(*engine().find(tmpShapeName), &*engine().find("Canvas"));
    const float grown = static_cast<float>(size) / 1.5f;
    shell::pop_in(fish, {grown, grown}, kStep * static_cast<float>(position), "sounds/fx_pop_3");
    fish.get<LayoutRect>().set_anchored_position({row_x(position), -100});
    fish.set_name(tmpShapeName + "_" + std::to_string(size));
    shell::CharacterAnimationScript::RandomAnimationShape(fish);
}

void Game_11_Script::AddBoxed(int position) {
    const int size = listSize.at(static_cast<std::size_t>(position - 1));
    SceneObject& bowl = engine().copy(*engine().find("fish_bowl"), &*engine().find("Canvas"));
    const float grown = 15.0f * static_cast<float>(size);
    shell::pop_in(bowl, {grown, grown}, kStep * static_cast<float>(position) + kBowlsLater,
                  "sounds/fx_pop_1");
    bowl.get<LayoutRect>().set_anchored_position({row_x(position), 100});
    bowl.set_name("fish_bowl_" + tmpShapeName + "_" + std::to_string(size));
}

}  // namespace pk::games
