// A topping piece of Game 12: a draggable piece matched when it touches a spot of its own
// topping (a spot named after the piece, + "_" + N).
#pragma once

#include "games/common/draggable_piece.h"

namespace pk::games {

class Game_12_Ingredient_Script : public DraggablePiece {
    PK_COMPONENT(Game_12_Ingredient_Script)
public:
    Game_12_Ingredient_Script();

private:
    bool fits(const SceneObject& spot) const override;
    // The topping's fourth piece counts a round and brings the next topping at once.
    void matched(SceneObject& spot) override;
};

}  // namespace pk::games
