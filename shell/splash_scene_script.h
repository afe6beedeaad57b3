// The start-up scene's timer: marks the run as freshly opened and moves on to the map after
// a fixed time unless a press in the intro got there first.
#pragma once

#include "engine/component.h"
#include "engine/routine.h"

namespace pk::shell {

class SplashSceneScript : public Component {
    PK_COMPONENT(SplashSceneScript)
public:
    void on_start() override;

    // Ends with the intro scene, so leaving the intro early loads nothing twice.
    Routine NewScene();
};

}  // namespace pk::shell
