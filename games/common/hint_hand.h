// The optional hint hand "hand_click": a scene may have one where the first move is; the
// child's first press puts it away.
#pragma once

#include "engine/engine.h"

namespace pk::games {

// Deactivates "hand_click" when the scene has it (active); otherwise does nothing.
void hide_hint_hand(Engine& engine);

// The size every game shows the hint hand at.
inline constexpr float kHintHandScale = 40;

// Shows the first move with "hand_click", when the scene has it: the fingertip of the hand
// (at kHintHandScale) rests on `from` and, after `delay` seconds, slides to `to` (world
// points) in `seconds`, again and again.
void point_hint_hand(Engine& engine, Vec3 from, Vec3 to, float seconds, float delay);

}  // namespace pk::games
