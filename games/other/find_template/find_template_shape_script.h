// A thing to be found in a find scene: a tap turns it into a ghost of itself, deaf to
// further taps, and counts the find.
#pragma once

#include "engine/component.h"
#include "engine/sound_player.h"

namespace pk::games {

class Find_Template_Shape_Script : public Component {
    PK_COMPONENT(Find_Template_Shape_Script)
public:
    void on_start() override;
    void on_press() override;

private:
    Ref<SoundPlayer> audio;
};

}  // namespace pk::games
