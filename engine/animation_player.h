// Animation players: named states from a controller file under assets/resources
// ("anim/bear" -> assets/resources/anim/bear.json). A state's clip moves child parts (or
// the object itself by small offsets) relative to their rest pose, so it never fights the
// tweens on the root. A one-off state returns to its idle state when it ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation_controller.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace pk {

class AnimationPlayer final : public Component {
    PK_COMPONENT(AnimationPlayer)
public:
    std::string controller;     // resource path of the controller
    std::string initial_state;  // empty: the controller's idle state

    // Plays `state` from its start (also when it is playing already). An unknown state is
    // logged once and ignored.
    void play(const std::string& state);
    // The state playing now (layer 0); empty before the first state and without a controller.
    const std::string& current_state() const;
    // A state plays that ends (no loop).
    bool playing_once() const;

    void on_start() override;
    void on_attach() override;
    void on_detach() override;
    void update(double now);

private:
    // One animated property of one target. The rest value is taken the first time a state
    // touches it; a value found changed since the player last wrote it was set by someone
    // else (a tween, the game) and becomes the new rest, so the clip's offset composes with it.
    struct Binding {
        ObjectId target;
        AnimatedProperty property;
        bool used = false;      // animated by the current state
        bool was_used = false;  // by the state before, while switching
        Vec3 rest{}, last{};    // position, scale; rotation and alpha in x; active in x (0 or 1)
        std::string rest_picture;
        const std::string* last_picture = nullptr;  // a key of the controller; null: rest_picture
        // This frame's sum of the tracks on this binding.
        Vec3 offset{}, factor{1, 1, 1};
        float absolute = 0;
        int key = -1;
        const AnimationTrack* discrete = nullptr;
    };

    bool load_controller();
    void enter(const AnimationState& state, double started);
    void finish_state(double now);
    void apply(double now);
    void write(std::size_t index, bool at_rest);
    int binding_for(SceneObject& target, AnimatedProperty property);

    std::shared_ptr<const AnimationController> controller_;
    std::string loaded_path_;
    bool load_tried_ = false;
    bool played_ = false;  // a state was asked for before on_start
    const AnimationState* current_ = nullptr;
    double state_started_ = 0;
    std::vector<Binding> bindings_;
    std::vector<int> track_bindings_;  // per track of the current state; -1 when it has no target
};

}  // namespace pk
