// The two scale tweens of a piece's life in the shape games: a copy of a template pops in
// from nothing with its pop sound, and a matched piece shrinks away to nothing.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/scene_object.h"

namespace pk::games {

// A copy of `temp` under `parent` at anchored position `at`, at scale 0, that grows to
// `size` in x and y over 0.5 s (easeOutBack) while its own player plays `clip`, both after
// `delay` seconds.
SceneObject& pop_in_copy(const SceneObject& temp, SceneObject& parent, Vec2 at, float size,
                         float delay, const std::string& clip);

// Scales `obj` to 0 in x and y over `seconds`, easeOutBack.
void shrink_away(SceneObject& obj, float seconds = 0.5f);

}  // namespace pk::games
