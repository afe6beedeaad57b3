// The round counter "Played": four stars beside the game's reward toy, and the reward
// panel's star button.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/sound_player.h"

namespace pk::progress {

class Played_Script : public Component {
    PK_COMPONENT(Played_Script)
public:
    bool AlreadyWon = false;

    void UpdateScreen();
    Routine NewScene();
    void on_start() override;

private:
    Ref<SoundPlayer> audio;
};

class Prefab_RewardStars_Script : public Component {
    PK_COMPONENT(Prefab_RewardStars_Script)
public:
    std::string SceneLoad = "MainScene";

    void on_start() override;
    void on_press() override;

private:
    Ref<SoundPlayer> audio;
};

}  // namespace pk::progress
