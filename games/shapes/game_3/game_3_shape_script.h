// The pieces of Game 3: draggable pieces matched when a held piece touches the box of its own
// size ("box_" + its name). Needs a dynamic Body on the piece for the contact to begin.
#pragma once

#include "games/common/draggable_piece.h"

namespace pk::games {

class Game_3_Shape_Script : public DraggablePiece {
    PK_COMPONENT(Game_3_Shape_Script)
public:
    Game_3_Shape_Script();

private:
    bool fits(const SceneObject& box) const override;
    // Lights the picture in the box and may end the round.
    void matched(SceneObject& box) override;
};

}  // namespace pk::games
