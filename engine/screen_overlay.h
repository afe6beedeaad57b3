// The screen-anchored interface: an object with a ScreenOverlay is drawn and hit-tested,
// with its whole subtree, through the Canvas' own view whatever camera draws the world, so
// the back button and the round counter keep to the screen's edges while an intro camera
// moves. Everything else under the Canvas stays in the world.
#pragma once

#include "engine/component.h"

namespace pk {

class ScreenOverlay final : public Component {
    PK_COMPONENT(ScreenOverlay)
};

// True when the object or one of its ancestors has a ScreenOverlay.
bool in_screen_overlay(const SceneObject& obj);

}  // namespace pk
