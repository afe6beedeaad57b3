// The parents' page's line on won toys that are not kept, in the device's language: shown
// while what the game writes cannot be saved (a full or read-only storage), or when a
// damaged file cost toys as the game started; otherwise its object is inactive. A parent
// learns it here, not only from the log.
#pragma once

#include "engine/component.h"

namespace pk::hub {

class StorageNoticeLabel : public Component {
    PK_COMPONENT(StorageNoticeLabel)
public:
    void on_start() override;
};

}  // namespace pk::hub
