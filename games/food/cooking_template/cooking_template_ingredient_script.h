// The cooking game's piece: a draggable piece matched by a trigger contact with a meal slot of
// the current group, where the piece pours, tips out or sprinkles its contents, counts itself
// and moves the meal on. Also on every meal slot, which only stores its home and scale there
// (a slot is never dragged and never passes the drop test).
#pragma once

#include "engine/routine.h"
#include "games/common/draggable_piece.h"

namespace pk::games {

// OriginalPosition is a piece's home and a meal slot's laid-out place; CanDrag is true on the
// ingredient templates only.
class Cooking_Template_Ingredient_Script : public DraggablePiece {
    PK_COMPONENT(Cooking_Template_Ingredient_Script)
public:
    Cooking_Template_Ingredient_Script();

    Vec3 OriginalScale{};  // meal slot: its laid-out scale

    // Waits, then has the main component lay out the next group.
    Routine NewIngredient(float seconds);
    // Waits 3 s, then goes back to the map.
    Routine NewScene();

private:
    // Neither a piece nor a slot of another group passes, and a slot never passes as the
    // moving side.
    bool fits(const SceneObject& slot) const override;
    // The drop on `slot`, a meal slot of the current group.
    void matched(SceneObject& slot) override;
    // Starts a routine that belongs to the scene alone: it runs to its end even when this
    // piece is removed before (a food piece goes 2 s after its drop, the map comes at 3 s).
    void start_scene_routine(Routine routine);
};

}  // namespace pk::games
