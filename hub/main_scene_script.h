// The main map's own start: resets the visit, starts the endless scenery motion and, on the
// first visit of a run, pops the game buttons in one after another.
#pragma once

#include "engine/component.h"

namespace pk::hub {

class MainSceneScript : public Component {
    PK_COMPONENT(MainSceneScript)
public:
    void on_start() override;

private:
    void OpeningAnimation();
    void CountStart();
};

}  // namespace pk::hub
