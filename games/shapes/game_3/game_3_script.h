// Game 3, big, middle, small: three shapes of one kind in three sizes pop up in a random
// order in a row, with three boxes above them ordered big, middle, small; each shape goes
// into the box of its size, and the third ends the round.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace pk::games {

class Game_3_Script : public Component {
    PK_COMPONENT(Game_3_Script)
public:
    // The intro camera hands over to the game camera (a delayed call).
    void SwitchCameras();
    // The shape at place `position` (1 to 3) of the row, of size listSize[position - 1].
    void AddNewCharacter(int position);
    // The box at place `position` (1 to 3), of size listSize[position - 1] once sorted.
    void AddBoxed(int position);

    void on_start() override;

private:
    // 50, 35 and 20: shuffled while the shapes are made, then largest first for the boxes.
    std::vector<int> listSize;
    std::string tmpShapeName = "shape_square";
    // Seconds of the intro shot, and the base delay of the pop-in; 0 after the first round.
    int waittime = 9;
};

}  // namespace pk::games
