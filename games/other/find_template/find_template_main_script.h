// The find template's scene start, on "_GameMainController": a visit is one game, so the
// round counter counts the finds of this visit from 0. Listed first in its scene, it starts
// before the counter reads the count.
#pragma once

#include "engine/component.h"

namespace pk::games {

class Find_Template_Main_Script : public Component {
    PK_COMPONENT(Find_Template_Main_Script)
public:
    void on_start() override;
};

}  // namespace pk::games
