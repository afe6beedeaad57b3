// The caption under a button of the parents' page, so that a parent need not guess what an
// icon does: on start its text element takes the label of its parent button in the device's
// language.
#pragma once

#include "engine/component.h"

namespace pk::hub {

class ParentsButtonLabel : public Component {
    PK_COMPONENT(ParentsButtonLabel)
public:
    void on_start() override;
};

}  // namespace pk::hub
