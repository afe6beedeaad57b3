// The column of pieces and the meal slots that the pizza template, Game 12 and Game 15 lay
// out alike: pieces popping in one below the other, slots popping in on the meal, a piece
// settling onto its slot, and the splash where a piece lands.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/math.h"

namespace pk::games::meal {

// A copy of "ingredient_temp" under "Canvas", place `position` (1 at the top) of the column:
// it starts at scale 0 and grows to 45 from 0.3 x position s on, anchored at
// (-90, 30 - 130 x position). Named and dressed by the caller.
SceneObject& add_piece(Engine& engine, int position);

// The piece shows `picture`, plays a happy animation and pops as it starts to grow.
void dress_piece(SceneObject& piece, const std::string& picture, int position);

// The slot grows from nothing to `scale` (x, y) after `delay` s, with a pop at that moment.
void pop_in_slot(SceneObject& slot, Vec2 scale, float delay);

// The piece lands exactly on the slot (world position and rotation), also when it was flying
// home, and the slot takes no other piece; the piece stretches up and settles with a bounce
// while the slot fades away.
void land_on_slot(SceneObject& piece, SceneObject& slot);

// A splash under "Canvas" at the slot's place (the effect clears itself away).
void splash_at(Engine& engine, const SceneObject& slot);

}  // namespace pk::games::meal
