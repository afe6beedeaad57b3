// Game 2, shadows: five shapes pop up in a row, then the shadow of one of them comes up
// above the row; each shape dragged onto a shadow of its kind brings the next shadow, and
// the fifth ends the round. On "Canvas", the parent of every copy it makes.
#pragma once

#include "engine/component.h"

namespace pk::games {

class Game_2_Script : public Component {
    PK_COMPONENT(Game_2_Script)
public:
    // The round's five kinds in a shuffled order; shadow n shows entry n.
    StringList shapeList;

    // The intro camera hands over to the game camera (a delayed call).
    void SwitchCameras();
    // The next shadow, of kind shapeList[General.Game_2_Current_Shape] (a delayed call, and
    // each match).
    void AddNewShadow();
    // The shape at place `position` (1 to 5) of the row, popping in after the intro.
    void AddNewCharacter(int position);

    void on_start() override;

private:
    // Seconds of the intro shot, and the base delay of the pop-in; 0 after the first round.
    int waittime = 6;
};

}  // namespace pk::games
