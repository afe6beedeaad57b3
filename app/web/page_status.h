// What the page and its tests can read of the running game: window.pipkinStatus holds the
// active scene, the frame count, the game's clock, the frames that took longer than 50 ms
// (the scene's visit, its name, its time and the milliseconds) and the time of the first
// drawn frame, and
// window.pipkinLocate(name) gives an object's position on the canvas and
// window.pipkinSetting(key) a stored setting.
#pragma once

#include "engine/engine_host.h"

namespace pk::web {

// Called after every frame of the page's loop; `presented` when it drew on the canvas,
// `work_ms` what the frame took of the page's thread (its slow frames are listed).
void publish_frame(EngineHost& engine, bool presented, double work_ms);

}  // namespace pk::web
