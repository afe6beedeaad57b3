// Game 10, the ice cream: a model ice cream of three random scoops pops in, and the child
// copies it on an empty cone by tapping flavours (Game_10_Flavor_Script), bottom scoop first.
// This component draws the model when the scene starts.
#pragma once

#include <string>

#include "engine/component.h"

namespace pk::games {

class Game_10_Script : public Component {
    PK_COMPONENT(Game_10_Script)
public:
    void on_start() override;
};

// The model's flavour name for scoop `n` (1 to 3), as the round drew it.
std::string& model_flavour(int n);

}  // namespace pk::games
