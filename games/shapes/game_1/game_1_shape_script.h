// The shapes of Game 1: dragged anywhere with their sound and the star trail, never sent
// home and never matched (the one piece without OriginalPosition and hit).
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/sound_player.h"

namespace pk::games {

class Game_1_Shape_Script : public Component {
    PK_COMPONENT(Game_1_Shape_Script)
public:
    // Fades `sound` from 1 down by 0.008 a frame (125 frames); the sound is not stopped.
    Routine FadeOut(Ref<SoundPlayer> sound);

    void on_start() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

private:
    Vec3 screenPoint{};
    Vec3 offset{};
    Ref<SoundPlayer> audio;
};

}  // namespace pk::games
