// The fruits of Game 5: the shared drag, and the drop test while held: the fruit of the
// wished colour is taken the moment it comes within 100 units of the juicer, any other is
// sent home. The taken fruit starts the juice, the bear's drink and the round end.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/sound_player.h"

namespace pk::games {

class Game_5_Button_Script : public Component {
    PK_COMPONENT(Game_5_Button_Script)
public:
    void on_start() override;
    void on_frame() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

    // The glass flies to the bear, who drinks (3 s after the fruit was taken).
    Routine StartAnimationDrinking();
    // The round end, 8 s after the fruit was taken.
    Routine NewScene();

private:
    // The juice, the chime and the happy bear: what follows the right fruit at the juicer.
    void accept();

    Vec3 screenPoint{};
    Vec3 offset{};
    Vec3 OriginalPosition{};
    bool hit = false;
    Ref<SoundPlayer> audio;
};

}  // namespace pk::games
