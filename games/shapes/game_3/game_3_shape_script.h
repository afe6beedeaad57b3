// The pieces of Game 3: the shared drag, and a match when a held piece touches the box of
// its own size ("box_" + its name). Needs a dynamic Body on the piece for the contact to begin.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sound_player.h"

namespace pk::games {

class Game_3_Shape_Script : public Component {
    PK_COMPONENT(Game_3_Shape_Script)
public:
    void on_start() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;
    void on_trigger(SceneObject& other) override;

private:
    Vec3 screenPoint{};
    Vec3 offset{};
    Vec3 OriginalPosition{};
    bool hit = false;
    // Between press and release. A piece flying home after a drop on the wrong box may brush
    // its own box on the way; only a piece the child holds is put in.
    bool held = false;
    Ref<SoundPlayer> audio;
};

}  // namespace pk::games
