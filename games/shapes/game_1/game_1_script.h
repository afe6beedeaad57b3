// Game 1, shape rain: every tap anywhere pops a new shape up under the finger, hands it to
// the physics and lets it fade away after six seconds; every tenth tap counts a round.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sound_player.h"

namespace pk::games {

class Game_1_Script : public Component {
    PK_COMPONENT(Game_1_Script)
public:
    // One new shape at clickPosition; only the frame step calls it.
    void AddNewCharacter();

    void on_start() override;
    void on_frame() override;

private:
    // Shapes that the pile has pushed wholly above the view go at once (see the .cpp).
    void retire_shapes_out_of_sight();

    Ref<SoundPlayer> audioPop;
    Vec3 clickPosition{};
    int CountForReward = 0;
    std::vector<ObjectRef> shapes_;  // made by taps and not yet gone, oldest first
};

}  // namespace pk::games
