// The flavour buttons of Game 10: a tap fills the child's next scoop with the button's
// colour and splashes; the third tap tells a copied ice cream (the round is counted) from a
// wrong one (the child's cone shakes a "not quite" while the scoop lands, then a new model).
// Taps on a full ice cream do nothing.
#pragma once

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/sound_player.h"

namespace pk::games {

class Game_10_Flavor_Script : public Component {
    PK_COMPONENT(Game_10_Flavor_Script)
public:
    void on_start() override;
    void on_press() override;
    Routine NotQuite();

private:
    Ref<SoundPlayer> audio;
};

}  // namespace pk::games
