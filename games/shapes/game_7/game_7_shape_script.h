// The fruits of Game 7: draggable pieces matched when a fruit comes within 40 units of the
// box of its colour.
#pragma once

#include "games/common/draggable_piece.h"

namespace pk::games {

class Game_7_Shape_Script : public DraggablePiece {
    PK_COMPONENT(Game_7_Shape_Script)
public:
    Game_7_Shape_Script();

private:
    std::vector<SceneObject*> targets() override;
    bool fits(const SceneObject& box) const override;
    // The third fruit ends the round.
    void matched(SceneObject& box) override;
};

}  // namespace pk::games
