// A piece of the pizza template: a draggable piece (it follows only while CanDrag) matched
// when it touches a slot of the current group. Any free slot of that group takes any of its
// pieces.
#pragma once

#include "games/common/draggable_piece.h"

namespace pk::games {

class Pizza_Template_Ingredient_Script : public DraggablePiece {
    PK_COMPONENT(Pizza_Template_Ingredient_Script)
public:
    Pizza_Template_Ingredient_Script();

private:
    // Slots of later groups are still scaled to nothing and filled ones have no collider, so
    // in play only a free slot of the current group passes.
    bool fits(const SceneObject& slot) const override;
    // The group's last piece counts a round and brings the next group at once.
    void matched(SceneObject& slot) override;
};

}  // namespace pk::games
