// A hiding dinosaur: a tap brings it out of hiding with a pop, dims its picture in the tally
// row and counts the find. Its name contains "find"; the tally picture's name is the same
// with "found" for every "find" ("find_dino_2" has "found_dino_2"). It hides drawn behind the
// scenery, peeking out, and comes out in front of it: its sprite's order becomes
// `FoundSortingOrder`.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/sound_player.h"

namespace pk::games {

class HideSeek_Template_Shape_Script : public Component {
    PK_COMPONENT(HideSeek_Template_Shape_Script)
public:
    void on_start() override;
    void on_press() override;

    int FoundSortingOrder = 5;

private:
    Ref<SoundPlayer> audio;
};

// `name` with every "find" replaced by "found".
std::string tally_name_of(const std::string& name);

}  // namespace pk::games
