// The pieces of Game 6: draggable pieces matched when the piece of the answer's shape comes
// within 40 units of the question mark.
#pragma once

#include "games/common/draggable_piece.h"

namespace pk::games {

class Game_6_Shape_Script : public DraggablePiece {
    PK_COMPONENT(Game_6_Shape_Script)
public:
    Game_6_Shape_Script();

private:
    std::vector<SceneObject*> targets() override;
    bool fits(const SceneObject& question) const override;
    // The answer ends the round.
    void matched(SceneObject& question) override;
};

}  // namespace pk::games
