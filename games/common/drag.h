// The drag every movable piece shares: grabbed where the finger touched, it follows the
// finger at the depth it had on screen, and flies home when let go. Each piece class keeps
// its own screenPoint, offset and OriginalPosition and calls these at press, drag and release.
#pragma once

#include "engine/math.h"
#include "engine/scene_object.h"

namespace pk::games::drag {

// On press: the piece's screen point (its z is the depth kept for the whole drag) and the
// piece's offset from the finger, so the piece does not jump to centre under it.
void grab(const SceneObject& piece, Vec3& screenPoint, Vec3& offset);

// While dragged: the piece goes to the finger at the grab depth, the offset kept.
void follow(SceneObject& piece, const Vec3& screenPoint, const Vec3& offset);

// On release: the flight home to OriginalPosition (local), the same for every piece class.
void return_home(SceneObject& piece, const Vec3& OriginalPosition);

// A distance match test: the x/y distance of the two local positions is below `threshold`
// (piece and target share a parent, so the threshold is in that parent's units).
bool within(const SceneObject& piece, const SceneObject& target, float threshold);

}  // namespace pk::games::drag
