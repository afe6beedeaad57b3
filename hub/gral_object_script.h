// A generic tappable object of the map. Only the clock "clock_shapes" answers a tap: it
// rings once and cannot be restarted while it rings.
#pragma once

#include "engine/component.h"

namespace pk::hub {

class GralObjectScript : public Component {
    PK_COMPONENT(GralObjectScript)
public:
    void on_press() override;
};

}  // namespace pk::hub
