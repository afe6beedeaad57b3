// What the page and its tests can read of the running game: window.pipkinStatus holds the
// active scene, the frame count and the time of the first drawn frame, and
// window.pipkinLocate(name) gives an object's position on the canvas and
// window.pipkinSetting(key) a stored setting.
#pragma once

#include "engine/engine.h"

namespace pk::web {

// Called once per drawn frame, after the frame is on the canvas.
void publish_frame(Engine& engine);

}  // namespace pk::web
