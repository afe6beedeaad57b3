// The parts of the diary page that its script puts together: the rows and slots made from
// their templates, what they show for a week, where the blocks go for the window's shape,
// and the mirror image of it all for a language read right to left.
#pragma once

#include <string>

#include "engine/engine.h"
#include "hub/diary_week.h"

namespace pk::hub::diary_page {

inline constexpr int kToySlots = 6;

// Makes the day rows, the most-played rows and the toy slots under their panels.
void build(Engine& engine, SceneObject& page);

struct Shown {
    const DiaryWeek& week;
    int today = 0;         // day number
    bool earlier = false;  // a week before this one holds visits
    bool later = false;    // this is not the current week
    bool right_to_left = false;
};
void fill(Engine& engine, SceneObject& page, const Shown& shown);

// Places the page's blocks, its title and the question before deleting for a Canvas of
// size `canvas`: side by side, or stacked where that shows them larger (a tall screen).
void lay_out(Engine& engine, Vec2 canvas, bool right_to_left);

// Mirrors the subtree of `root` left to right, texts' alignments included.
void mirror(SceneObject& root);

}  // namespace pk::hub::diary_page
