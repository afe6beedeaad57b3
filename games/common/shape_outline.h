// The outline of each shape picture ("shapes/" + kind), for colliders that follow the
// picture: a pile of shapes then rests on their edges, a flat rectangle on its long side.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene_object.h"

namespace pk::games {

// The corners of the kind's picture in its local units (the picture is 4 x 4); a kind with
// no picture is a fault.
const std::vector<Vec2>& shape_outline(const std::string& kind);

// Shows the kind on a shape: its picture, and its outline on the shape's PolygonCollider
// when it has one.
void show_shape_kind(SceneObject& shape, const std::string& kind);

}  // namespace pk::games
