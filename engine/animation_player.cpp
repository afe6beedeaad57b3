// Placeholder animation players: described fields only.
#include "engine/animation_player.h"

namespace pk {

struct AnimationController {};

const TypeInfo& AnimationPlayer::describe() {
    static const TypeInfo info = pk::describe<AnimationPlayer>("AnimationPlayer")
                                     .field("controller", &AnimationPlayer::controller)
                                     .field("initial_state", &AnimationPlayer::initial_state)
                                     .build();
    return info;
}

void AnimationPlayer::play(const std::string& state) { state_ = state; }
void AnimationPlayer::on_start() {}
void AnimationPlayer::on_attach() {}
void AnimationPlayer::on_detach() {}
void AnimationPlayer::update(double) {}
void AnimationPlayer::apply(double) {}

}  // namespace pk
