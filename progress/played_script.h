// The round counter "Played": four stars beside the game's reward toy, and the reward
// panel's star button.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/sound_player.h"

namespace pk::progress {

// The scale the won toy grows to in the middle of the screen.
inline constexpr float kWonToyScale = 60;

class Played_Script : public Component {
    PK_COMPONENT(Played_Script)
public:
    bool AlreadyWon = false;

    void UpdateScreen();
    Routine NewScene();
    void on_start() override;
    // The fourth star has won the toy in this visit: it grows in the middle of the screen.
    bool ShowsTheWin() const { return shows_the_win_; }
    // The reward panel of a finished round, `seconds` from now (round_end.h).
    Routine RewardPanelAfter(double seconds, std::string next_scene);

private:
    Ref<SoundPlayer> audio;
    bool shows_the_win_ = false;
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
