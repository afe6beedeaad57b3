// The optional hint hand "hand_click": a scene may have one where the first move is; the
// child's first press puts it away.
#pragma once

#include "engine/engine.h"

namespace pk::games {

// Deactivates "hand_click" when the scene has it (active); otherwise does nothing.
void hide_hint_hand(Engine& engine);

}  // namespace pk::games
