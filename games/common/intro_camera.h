// The intro shot of the shape games: on the first round of a visit "IntroCamera" shows the
// scene for a while, then "Main Camera" takes over; later rounds start on the game camera.
#pragma once

#include "engine/component.h"
#include "engine/engine.h"

namespace pk::games {

// On the first round of a visit (General.Played below 1) switches "IntroCamera" on and
// "Main Camera" off and calls `game`'s described "SwitchCameras" after `waittime` seconds;
// returns true. Otherwise switches the game camera on and the intro camera off and returns
// false: the caller then drops its wait to 0.
bool start_intro_camera(Component& game, float waittime);

// What every game's SwitchCameras does: the intro camera off, the game camera on.
void switch_to_main_camera(Engine& engine);

}  // namespace pk::games
