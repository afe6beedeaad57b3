// What every find earns, in the find and the hide-and-seek scenes: the chime, a star burst
// where the thing was, one more star on the round counter, and from the fourth find on the
// reward panel that leads back to the map.
#pragma once

#include "engine/scene_object.h"
#include "engine/sound_player.h"

namespace pk::games {

void reward_find(SceneObject& found, SoundPlayer& chime);

}  // namespace pk::games
