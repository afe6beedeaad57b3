// A moving shape of the match-three template: the shared drag, and a match when its trigger
// touches the static shape of the same number. It flies home at every release, also after
// the match, when it has shrunk away.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sound_player.h"

namespace pk::games {

class Match3_Main_Script;

class Match3_Shape_Script : public Component {
    PK_COMPONENT(Match3_Shape_Script)
public:
    // The home the piece flies back to; the round set-up writes its shuffled place here.
    Vec3 OriginalPosition{};

    void on_start() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;
    void on_trigger(SceneObject& other) override;

private:
    // The pair is made: the piece vanishes into its twin, which pops.
    void match(SceneObject& twin, const Match3_Main_Script& round);

    Vec3 screenPoint{};
    Vec3 offset{};
    bool hit = false;
    Ref<SoundPlayer> audio;
};

}  // namespace pk::games
