// The pieces of Game 4: the shared drag, and a match when a piece comes within 60 units of
// a lower-row shape of its kind. Every press puts the hint hand away.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace pk::games {

class Game_4_Shape_Script : public Component {
    PK_COMPONENT(Game_4_Shape_Script)
public:
    void on_start() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

private:
    // Accepts the piece over a lower-row shape of its kind; the first match ends the round.
    void match_gap();

    Vec3 screenPoint{};
    Vec3 offset{};
    Vec3 OriginalPosition{};
    bool hit = false;
};

}  // namespace pk::games
