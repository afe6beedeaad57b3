// Game 4, what is missing: a row of three shapes pops up, one fades away and a bobbing
// question mark takes its place; above, three pieces pop up, one of them the missing shape.
// The first piece dragged onto the gap ends the round; a hint hand shows the gesture until
// the child first presses a piece.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/sound_player.h"

namespace pk::games {

class Game_4_Script : public Component {
    PK_COMPONENT(Game_4_Script)
public:
    // The lower row's object names (shape name + "_missed") in column order.
    StringList shapeList;

    // The intro camera hands over to the game camera (a delayed call).
    void SwitchCameras();
    // The shape at column `position` (1 to 3) of the lower row; it cannot be pressed.
    void AddFirstCharacter(int position);
    // The piece at column `position` (1 to 3) of the upper row; column
    // General.Game_4_Position holds the missing shape.
    void AddDragCharacter(int position);
    // The hint hand comes up once the pieces are in, unless a piece was pressed before, and
    // drags the answer into the gap, again and again.
    Routine Hand();

    void on_start() override;

private:
    // The gap fades, the question mark takes its place, grows, bobs and pinches.
    void show_gap();

    Ref<SoundPlayer> audio;
    // Seconds of the intro shot, and the base delay of the set-up; 0 after the first round.
    float waittime = 6.3f;
    // The lower row in column order. Two columns may show one kind, so the gap is held by
    // its column, not looked up by its name.
    std::vector<ObjectRef> row;
    // The piece that fills the gap, where the hint hand starts.
    ObjectRef answer;
};

}  // namespace pk::games
