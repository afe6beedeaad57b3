// The cooking game's piece: the shared drag, and the drop test on a trigger contact with a
// meal slot of the current group, where the piece pours, tips out or sprinkles its contents,
// counts itself and moves the meal on. Also on every meal slot, which only stores its home
// and scale there (a slot is never dragged and never passes the drop test).
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace pk::games {

class Cooking_Template_Ingredient_Script : public Component {
    PK_COMPONENT(Cooking_Template_Ingredient_Script)
public:
    bool CanDrag = false;     // set by the scene: true on the ingredient templates
    Vec3 OriginalPosition{};  // piece: its home; meal slot: its laid-out place
    Vec3 OriginalScale{};     // meal slot: its laid-out scale

    // Waits, then has the main component lay out the next group.
    Routine NewIngredient(float seconds);
    // Waits 3 s, then goes back to the map.
    Routine NewScene();

    void on_start() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;
    void on_trigger(SceneObject& other) override;

private:
    // The drop on `slot`, a meal slot of the current group.
    void use_on(SceneObject& slot);
    // Starts a routine that belongs to the scene alone: it runs to its end even when this
    // piece is removed before (a food piece goes 2 s after its drop, the map comes at 3 s).
    void start_scene_routine(Routine routine);

    Vec3 screenPoint{};
    Vec3 offset{};
    bool hit = false;
};

}  // namespace pk::games
