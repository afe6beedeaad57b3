// Game 15's component, on every piece and on every slot of the burger. On a piece: a draggable
// piece (following only while CanDrag) whose home is the point it took over from the template,
// matched by a trigger contact; on a slot it only keeps the slot's laid-out place and size.
#pragma once

#include "engine/routine.h"
#include "games/common/draggable_piece.h"

namespace pk::games {

class Game_15_Ingredient_Script : public DraggablePiece {
    PK_COMPONENT(Game_15_Ingredient_Script)
public:
    Game_15_Ingredient_Script();

    Vec3 OriginalScale{};

    // Waits 3 s, then loads the main map.
    Routine NewScene();

private:
    // Pieces are named "meal_ingredient_temp_..." and never pass, so a slot told of a piece
    // does nothing.
    bool fits(const SceneObject& slot) const override;
    // The piece vanishes with a splash while the slot turns to full colour with a bounce.
    void matched(SceneObject& slot) override;
};

}  // namespace pk::games
