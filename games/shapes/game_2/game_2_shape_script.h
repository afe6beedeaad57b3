// The pieces of Game 2: draggable pieces matched when a shape comes within 40 units of the
// shadow of its kind. Also on every shadow (copied from the same template), where it never
// acts because a shadow cannot be pressed; there `hit` marks a shadow already filled.
#pragma once

#include "games/common/draggable_piece.h"

namespace pk::games {

class Game_2_Shape_Script : public DraggablePiece {
    PK_COMPONENT(Game_2_Shape_Script)
public:
    Game_2_Shape_Script();

private:
    std::vector<SceneObject*> targets() override;
    // Snaps onto the shadow, shrinks away with it and brings the next shadow or ends the round.
    void matched(SceneObject& shadow) override;
};

}  // namespace pk::games
