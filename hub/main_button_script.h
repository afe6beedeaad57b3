// The map's tappable buttons: every game button and the play-room button launch their
// scene; the pool and the duck only play. Each button also keeps the map music going.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/sound_player.h"

namespace pk::hub {

class MainButtonScript : public Component {
    PK_COMPONENT(MainButtonScript)
public:
    void on_start() override;
    void on_press() override;

    // Waits for the fade, then loads `levelName` in the background with the game music.
    Routine LoadSceneAsync(std::string levelName);

private:
    void Launch();
    // Undoes a launch whose scene cannot be loaded, so the map is seen and heard again.
    void GiveTheMapBack();

    Ref<SoundPlayer> audio;
    // Where the fader rests as laid out, read before any launch moves it: a launch that
    // gives the map back parks it there, whatever the fade was doing.
    Vec3 fader_home_{};
    float fader_alpha_ = 1;
    // From the press until the scene loads or the map is given back: further presses on
    // this button are ignored, so one launch runs at a time.
    bool launching_ = false;
};

}  // namespace pk::hub
