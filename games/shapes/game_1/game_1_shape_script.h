// The shapes of Game 1: draggable pieces dragged anywhere with their sound and the star trail,
// never sent home and never matched.
#pragma once

#include "engine/routine.h"
#include "games/common/draggable_piece.h"

namespace pk::games {

class Game_1_Shape_Script : public DraggablePiece {
    PK_COMPONENT(Game_1_Shape_Script)
public:
    Game_1_Shape_Script();

    // Fades `sound` from 1 down by 0.008 a frame (125 frames); the sound is not stopped.
    Routine FadeOut(Ref<SoundPlayer> sound);

private:
    // `audio` is the sound player that the scene layout put on the shape.
    void started() override;
    void dragged() override;
    void let_go() override;
};

}  // namespace pk::games
