// The hint hand is the one object the games look up before using: a scene may leave it out.
#include "games/common/hint_hand.h"

namespace pk::games {

void hide_hint_hand(Engine& engine) {
    if (ObjectRef hand = engine.find("hand_click")) hand->set_active(false);
}

}  // namespace pk::games
