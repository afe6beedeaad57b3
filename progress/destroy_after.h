// Removes its object a fixed time after it starts: one-off effects (star bursts, splashes)
// clean up after themselves.
#pragma once

#include "engine/component.h"

namespace pk::progress {

class DestroyAfter : public Component {
    PK_COMPONENT(DestroyAfter)
public:
    float seconds = 1.5f;

    void on_start() override;
};

}  // namespace pk::progress
