// The pieces of Game 6: the shared drag, and a match when the piece of the answer's shape
// comes within 40 units of the question mark.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace pk::games {

class Game_6_Shape_Script : public Component {
    PK_COMPONENT(Game_6_Shape_Script)
public:
    void on_start() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

private:
    // Accepts the answer over the question mark, which ends the round.
    void match_question();

    Vec3 screenPoint{};
    Vec3 offset{};
    Vec3 OriginalPosition{};
    bool hit = false;
};

}  // namespace pk::games
