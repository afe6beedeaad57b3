// The fish of Game 11: draggable pieces judged at the bowls while held: a fish within 40
// units of the bowl of its own size snaps in and from then on ignores the finger. The third
// fish in its bowl ends the round.
#pragma once

#include "games/common/draggable_piece.h"

namespace pk::games {

class Game_11_Fish_Script : public DraggablePiece {
    PK_COMPONENT(Game_11_Fish_Script)
public:
    Game_11_Fish_Script();

private:
    std::vector<SceneObject*> targets() override;
    // Snaps into the bowl, shrinking to half its size.
    void matched(SceneObject& bowl) override;
};

}  // namespace pk::games
