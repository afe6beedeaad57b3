// The older more-games buttons: every store link waits behind the page's gate. A promoted
// game's button (or the rate button) opens the gate and leaves its package id on the
// correct-answer button, which opens the web store page for it.
#pragma once

#include <string>

#include "engine/component.h"

namespace pk::hub {

class MoreGamesOldScript : public Component {
    PK_COMPONENT(MoreGamesOldScript)
public:
    std::string OpenUrl;

    void on_press() override;

private:
    void AskFor(const std::string& package_id);

    std::string MainScene = "MainScene";
};

}  // namespace pk::hub
