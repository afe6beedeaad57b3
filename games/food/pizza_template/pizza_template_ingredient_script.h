// A piece of the pizza template: the shared drag (it follows only while CanDrag), and the
// drop test when it touches a slot of the current group. Any free slot of that group takes
// any of its pieces.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sound_player.h"

namespace pk::games {

class Pizza_Template_Ingredient_Script : public Component {
    PK_COMPONENT(Pizza_Template_Ingredient_Script)
public:
    bool CanDrag = true;

    void on_start() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;
    void on_trigger(SceneObject& other) override;

private:
    Vec3 screenPoint{};
    Vec3 offset{};
    Vec3 OriginalPosition{};
    bool hit = false;
    Ref<SoundPlayer> audioPop;
};

}  // namespace pk::games
