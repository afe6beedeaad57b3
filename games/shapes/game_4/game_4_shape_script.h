// The pieces of Game 4: draggable pieces matched when a piece comes within 60 units of a
// lower-row shape of its kind. Every press puts the hint hand away.
#pragma once

#include "games/common/draggable_piece.h"

namespace pk::games {

class Game_4_Shape_Script : public DraggablePiece {
    PK_COMPONENT(Game_4_Shape_Script)
public:
    Game_4_Shape_Script();

private:
    std::vector<SceneObject*> targets() override;
    // The gap is seen as the question mark that stands in it.
    const SceneObject& shown_as(const SceneObject& target) const override;
    // The first match of a scene load ends the round.
    void matched(SceneObject& gap) override;
};

}  // namespace pk::games
