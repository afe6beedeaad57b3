// Game 7, fruit colours: the scene's three boxes each get a different colour, and three
// fruits of those colours pop up in a random order in a row; each fruit goes into the box
// of its colour, and the third ends the round.
#pragma once

#include "engine/component.h"

namespace pk::games {

class Game_7_Script : public Component {
    PK_COMPONENT(Game_7_Script)
public:
    // Gives "box_1" to "box_3" three different colours: each box's patch takes the colour
    // and the box is renamed "box_" + the colour's name.
    void AddBoxesColor();
    // The fruit at place `position` (1 to 3), of colour General.Game_7_List_Colors[position - 1].
    void AddDragCharacter(int position);

    void on_start() override;
};

}  // namespace pk::games
