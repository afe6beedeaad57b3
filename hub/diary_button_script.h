// Every button of the diary page, chosen by its object's name: back to the parents' page,
// the week before or after, the switches for music, sound effects and keeping the diary
// (their pictures show the choice), deleting the diary and the answers to its question.
// Every press clicks.
#pragma once

#include "engine/component.h"
#include "engine/sound_player.h"

namespace pk::hub {

class DiaryButtonScript : public Component {
    PK_COMPONENT(DiaryButtonScript)
public:
    void on_start() override;
    void on_press() override;

    // A switch's picture shows the stored choice.
    void ShowChoice();

private:
    Ref<SoundPlayer> audio;
};

}  // namespace pk::hub
