// The buttons of the more-games page: the home button, the rate button and one button per
// promoted game (named by its store package id), which opens that game's store page at once.
// The store follows the device: Amazon's on an Amazon device, the Android store elsewhere.
#pragma once

#include <string>

#include "engine/component.h"

namespace pk::hub {

class MoreGamesScript : public Component {
    PK_COMPONENT(MoreGamesScript)
public:
    void on_start() override;
    void on_press() override;

private:
    std::string MainScene = "MainScene";
};

}  // namespace pk::hub
