// Animation players: named states from a controller file under assets/resources
// ("anim/bear" -> assets/resources/anim/bear.json). A state's clip moves child parts (or
// the object itself by small offsets) relative to their rest pose, so it never fights the
// tweens on the root. A one-off state returns to its idle state when it ends.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"

namespace pk {

struct AnimationController;

class AnimationPlayer : public Component {
    PK_COMPONENT(AnimationPlayer)
public:
    std::string controller;  // resource path of the controller
    std::string initial_state;  // empty: the controller's idle state

    void play(const std::string& state);
    // The state playing now (layer 0).
    const std::string& current_state() const { return state_; }

    void on_start() override;
    void on_attach() override;
    void on_detach() override;
    void update(double now);

private:
    void apply(double now);
    std::shared_ptr<const AnimationController> controller_;
    std::string state_;
    double state_started_ = 0;
    bool rest_captured_ = false;
};

}  // namespace pk
