// The pieces of Game 2: the shared drag, and a match when a shape comes within 40 units of
// the shadow of its kind. Also on every shadow (copied from the same template), where it
// never acts because a shadow cannot be pressed; there `hit` marks a shadow already filled.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sound_player.h"

namespace pk::games {

class Game_2_Shape_Script : public Component {
    PK_COMPONENT(Game_2_Shape_Script)
public:
    void on_start() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

private:
    // Snaps onto the shadow of this piece's kind when close enough: the placement of one shape.
    void match_shadow();
    // The shadow of this piece's kind that is still to be filled, or null.
    SceneObject* open_shadow() const;

    Vec3 screenPoint{};
    Vec3 offset{};
    Vec3 OriginalPosition{};
    bool hit = false;
    Ref<SoundPlayer> audio;
};

}  // namespace pk::games
