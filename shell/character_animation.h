// Random happy animations for shapes and for the bear.
#pragma once

#include "engine/scene_object.h"

namespace pk::shell {

class CharacterAnimationScript {
public:
    CharacterAnimationScript() = delete;
    // Plays "shape_happy", "shape_happy_2" or "shape_happy_3" on the object's animation player.
    static void RandomAnimationShape(SceneObject& obj);
    // Plays "character_happy", "character_dance", "character_laugh" or "character_dance_2".
    static void RandomAnimationBear(SceneObject& obj);
};

}  // namespace pk::shell
