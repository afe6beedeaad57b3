// Game 5, the juice bar: the bear thinks of a juice, five fruits pop in beside the juicer,
// and the child feeds the fruit of the wished colour to the juicer. This component lays out
// the round and runs the intro shot; the fruits judge the drop (Game_5_Button_Script).
#pragma once

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/sound_player.h"

namespace pk::games {

class Game_5_Script : public Component {
    PK_COMPONENT(Game_5_Script)
public:
    // The intro camera hands over to the game camera (a delayed call).
    void SwitchCameras();
    // Plays the pop after `_delay` seconds: one pop for each fruit that comes in.
    Routine CoPlayDelayedClip(float _delay);

    void on_start() override;

private:
    Ref<SoundPlayer> audio;
    // Seconds of the intro shot, and the base delay of everything that pops in; 0 after the
    // first round.
    float waittime = 4.5f;
};

}  // namespace pk::games
