// Game 11, the fish bowls: three fish of sizes 1, 2 and 3 in a random row, and three bowls
// of the same sizes above them, small to large. The child drags each fish into the bowl of
// its size (Game_11_Fish_Script). This component builds the round from the fish template of
// the round's kind and the bowl template.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace pk::games {

class Game_11_Script : public Component {
    PK_COMPONENT(Game_11_Script)
public:
    // The fish at place `position` (1 to 3 from the left), of size listSize[position - 1].
    void AddNewCharacter(int position);
    // The bowl at place `position` (1 to 3 from the left), of size listSize[position - 1].
    void AddBoxed(int position);

    void on_start() override;

private:
    // The sizes 1, 2, 3: shuffled for the fish, then sorted for the bowls.
    std::vector<int> listSize;
    // The round's fish kind: the template copied, and the prefix of every fish and bowl name.
    std::string tmpShapeName = "fish_clownfish";
};

}  // namespace pk::games
