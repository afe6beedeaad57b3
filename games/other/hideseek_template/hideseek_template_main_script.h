// The hide-and-seek template's scene start, on "_GameMainController": the count of this
// visit starts at 0 and the tally row "found_dino_1".."found_dino_4" grows in, one picture
// after another. Listed first in its scene, it starts before the counter reads the count.
#pragma once

#include "engine/component.h"

namespace pk::games {

class HideSeek_Template_Main_Script : public Component {
    PK_COMPONENT(HideSeek_Template_Main_Script)
public:
    // The entrance of tally picture `position` (1 to 4), with its own pop.
    void AddNewCharacter(int position);

    void on_start() override;
};

}  // namespace pk::games
