// Game 15's component, on every piece and on every slot of the burger. On a piece: the
// shared drag (following only while CanDrag) home to the point it took over from the
// template, and the drop test; on a slot it only keeps the slot's laid-out place and size.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace pk::games {

class Game_15_Ingredient_Script : public Component {
    PK_COMPONENT(Game_15_Ingredient_Script)
public:
    bool CanDrag = true;
    Vec3 OriginalPosition{};
    Vec3 OriginalScale{};

    // Waits 3 s, then loads the main map.
    Routine NewScene();

    void on_press() override;
    void on_drag() override;
    void on_release() override;
    void on_trigger(SceneObject& other) override;

private:
    Vec3 screenPoint{};
    Vec3 offset{};
    bool hit = false;
};

}  // namespace pk::games
