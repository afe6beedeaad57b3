// The park attractions of the map: a tap pings and sends the map's bear to play on the
// attraction that was tapped.
#pragma once

#include "engine/component.h"

namespace pk::hub {

class BackgroundMainParkScript : public Component {
    PK_COMPONENT(BackgroundMainParkScript)
public:
    void on_press() override;
};

}  // namespace pk::hub
