// The fish of Game 11: the shared drag, and the bowl test while held: a fish within 40
// units of the bowl of its own size snaps in and from then on ignores the finger. The third
// fish in its bowl ends the round.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sound_player.h"

namespace pk::games {

class Game_11_Fish_Script : public Component {
    PK_COMPONENT(Game_11_Fish_Script)
public:
    void on_start() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

private:
    // Snaps into this fish's own bowl when close enough.
    void match_bowl();

    Vec3 screenPoint{};
    Vec3 offset{};
    Vec3 OriginalPosition{};
    bool hit = false;
    Ref<SoundPlayer> audioPop;
};

}  // namespace pk::games
