// Shows the music button's picture for the current choice (notes, or notes struck
// through), so a child sees that the music is off and how to bring it back.
#pragma once

#include <string>

#include "engine/component.h"

namespace pk::hub {

class MusicIconScript : public Component {
    PK_COMPONENT(MusicIconScript)
public:
    std::string pictureOn = "buttons/music_on";
    std::string pictureOff = "buttons/music_off";

    void on_start() override { on_frame(); }
    void on_frame() override;
};

}  // namespace pk::hub
