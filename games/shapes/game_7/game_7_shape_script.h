// The fruits of Game 7: the shared drag, and a match when a fruit comes within 40 units of
// the box of its colour.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace pk::games {

class Game_7_Shape_Script : public Component {
    PK_COMPONENT(Game_7_Shape_Script)
public:
    void on_start() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

private:
    // Accepts the fruit over the box of its colour; the third fruit ends the round.
    void match_box();

    Vec3 screenPoint{};
    Vec3 offset{};
    Vec3 OriginalPosition{};
    bool hit = false;
};

}  // namespace pk::games
