// Game 6, patterns: a row of four shapes A B A B pops up, closed by a pulsing question
// mark; above, three pieces pop up, one of them A. A dropped on the question mark ends the
// round.
#pragma once

#include <string>

#include "engine/component.h"

namespace pk::games {

class Game_6_Script : public Component {
    PK_COMPONENT(Game_6_Script)
public:
    // The shape at place `position` (1 to 4) of the pattern: A, B, A, B. It cannot be pressed.
    void AddFirstCharacter(int position);
    // The piece at column `position` (1 to 3); column General.Game_4_Position holds A.
    void AddDragCharacter(int position);

    void on_start() override;

private:
    std::string FirstShape;   // A: first and third in the pattern, and the answer
    std::string SecondShape;  // B: second and fourth, never A
};

}  // namespace pk::games
