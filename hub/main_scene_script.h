// The main map's own start: lays out a button for every game of the catalogue as the scene is
// built, resets the visit, starts the endless scenery motion and, on the first visit of a run,
// pops the game buttons in one after another.
#pragma once

#include "engine/component.h"

namespace pk::hub {

class MainSceneScript : public Component {
    PK_COMPONENT(MainSceneScript)
public:
    void on_create() override;
    void on_start() override;

private:
    void OpeningAnimation();
    void CountStart();
};

}  // namespace pk::hub
