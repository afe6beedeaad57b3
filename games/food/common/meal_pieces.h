// The column of pieces and the meal slots that the cooking game, the pizza template, Game 12
// and Game 15 lay out alike: the slots' and pieces' names, pieces popping in one below the
// other, slots popping in on the meal, a piece settling onto its slot, and the splash where a
// piece lands.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/math.h"

namespace pk::games::meal {

// A piece's natural scale in canvas units, in the games that copy "ingredient_temp".
inline constexpr float kPieceScale = 45;

// Meal slot `place` of group `group`: "meal_ingredient_" + group + "_" + place.
std::string slot_name(int group, int place);
// The piece laid out for that slot: "meal_ingredient_temp_" + group + "_" + place.
std::string piece_name(int group, int place);
// Whether `name` is a slot of group `group` (a piece's name never is).
bool is_slot_of(const std::string& name, int group);

// Piece and slot number `position` of a group pop in one after the other, 0.3 s apart.
float pop_delay(int position);

// A copy of the template `from` under "Canvas", place `position` (1 at the top) of the column:
// it pops in to `size` from 0.3 x position s on, anchored at (-90, 30 - 130 x position). Named
// and dressed by the caller.
SceneObject& add_piece(Engine& engine, const std::string& from, int position, Vec2 size);

// The piece plays a happy animation and pops as it starts to grow.
void animate_in(SceneObject& piece, int position);
// The piece shows `picture`, then animates in.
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
