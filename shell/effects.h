// The effects that the map, the round counter and the games share: the star burst of a
// success and the pop-in of something that grows from nothing.
#pragma once

#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/math.h"

namespace pk::shell {

// A star burst: a copy of "Prefab/PrefabStarFx" under "Canvas" at `local_position` (in the
// canvas), at the template's scale or at `scale`. It clears itself away.
SceneObject& star_burst(Engine& engine, Vec3 local_position,
                        std::optional<float> scale = std::nullopt);

// A small star burst over `thing`, wherever it is in the world, gone after 2 s.
void star_burst_over(const SceneObject& thing);

// `obj` shrinks to nothing at once (in z too) and grows to `size` in x and y over 0.5 s,
// easeOutBack, after `delay` s; `clip`, when given, sounds from the object as it begins to grow.
void pop_in(SceneObject& obj, Vec2 size, float delay = 0, const std::string& clip = {});
// The same pop-in back to the scale `obj` has now (its z kept).
void pop_back_in(SceneObject& obj, float delay = 0, const std::string& clip = {});

}  // namespace pk::shell
