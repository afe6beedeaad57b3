// Random happy animations: a shape or the bear plays one of its cheerful states, drawn
// from the engine's generator so a seeded run repeats.
#include "shell/character_animation.h"

#include "engine/animation_player.h"
#include "engine/engine.h"

namespace pk::shell {

void CharacterAnimationScript::RandomAnimationShape(SceneObject& obj) {
    static const char* const kStates[] = {"shape_happy", "shape_happy_2", "shape_happy_3"};
    const int r = obj.engine().random().range(1, 4);
    obj.get<AnimationPlayer>().play(kStates[r - 1]);
}

void CharacterAnimationScript::RandomAnimationBear(SceneObject& obj) {
    static const char* const kStates[] = {"character_happy", "character_dance", "character_laugh",
                                          "character_dance_2"};
    const int r = obj.engine().random().range(1, 5);
    obj.get<AnimationPlayer>().play(kStates[r - 1]);
}

}  // namespace pk::shell
