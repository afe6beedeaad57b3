// Every navigation button of the game: the back button of the game scenes, the map's music,
// paging and parents' buttons, and the buttons of the parents' gate. The object's name
// chooses what a press does; in the start-up scene every one of them leads to the map.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/sound_player.h"

namespace pk::hub {

// The gate's three answer buttons. Which one is correct is fixed here and in the scene
// layout; the gate's question moves the buttons, never renames them.
inline constexpr const char* kGateCorrectAnswer = "nav_parental_answer_1";
inline constexpr const char* kGateWrongAnswerA = "nav_parental_answer_2";
inline constexpr const char* kGateWrongAnswerB = "nav_parental_answer_3";

class NavButtonScript : public Component {
    PK_COMPONENT(NavButtonScript)
public:
    std::string ParentNextScene = "ForParentsScene";

    void on_start() override;
    void on_press() override;

private:
    void OpenGate(const std::string& target);
    void CloseGate();
    void SetLabel();

    Ref<SoundPlayer> audio;
};

}  // namespace pk::hub
