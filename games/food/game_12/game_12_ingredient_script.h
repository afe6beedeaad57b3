// A topping piece of Game 12: the shared drag, and the drop test when it touches a spot of
// its own topping (a spot named after the piece, + "_" + N).
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sound_player.h"

namespace pk::games {

class Game_12_Ingredient_Script : public Component {
    PK_COMPONENT(Game_12_Ingredient_Script)
public:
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
