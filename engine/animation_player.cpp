// Animation players: state changes, the rest pose of every animated property, and the
// frame step that writes rest + offset. Targets are resolved when a state begins, so a
// frame only samples keys and writes transforms; it never allocates.
#include "engine/animation_player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine_host.h"
#include "engine/game_time.h"
#include "engine/sprite.h"

namespace pk {

namespace {

// These two properties live on the Sprite rather than on the object itself, so enter() skips their
// tracks when the target has none.
bool needs_sprite(AnimatedProperty p) {
    return p == AnimatedProperty::Alpha || p == AnimatedProperty::Picture;
}

// current_state() returns a reference, so it needs a string that outlives the call even when
// nothing plays.
const std::string kNoState;

}  // namespace

const TypeInfo& AnimationPlayer::describe() {
    static const TypeInfo info = pk::describe<AnimationPlayer>("AnimationPlayer")
                                     .field("controller", &AnimationPlayer::controller)
                                     .refers_to(FieldRole::Controller)
                                     .field("initial_state", &AnimationPlayer::initial_state)
                                     .refers_to(FieldRole::State)
                                     .build();
    return info;
}

const std::string& AnimationPlayer::current_state() const {
    return current_ ? current_->name : kNoState;
}

// False both for a looping state and when nothing plays.
bool AnimationPlayer::playing_once() const {
    return current_ && !current_->loop;
}

// Tries each controller path once and remembers the outcome, failure included, until the
// controller field changes. A new path is noticed when play() or on_start() calls this, not in the
// frame step.
bool AnimationPlayer::load_controller() {
    if (load_tried_ && loaded_path_ == controller) return controller_ != nullptr;
    // The old poses are put back before the controller is let go: write() may still compare
    // against a picture string that belongs to one of its tracks.
    if (current_) {
        for (std::size_t i = 0; i < bindings_.size(); ++i)
            if (bindings_[i].used) write(i, true);
    }
    load_tried_ = true;
    loaded_path_ = controller;
    controller_.reset();
    // Points into the old controller's states, so it cannot outlive the reset above.
    current_ = nullptr;
    bindings_.clear();
    track_bindings_.clear();
    if (controller.empty()) return false;
    const auto file = host_of(engine()).resources().resource(controller, ".json");
    if (!file) {
        host_of(engine()).log_once("anim:" + controller, "no animation controller \"" + controller +
                                                             "\": its players stay still");
        return false;
    }
    const LoadedController& loaded = load_animation_controller(*file);
    if (!loaded.controller) {
        host_of(engine()).log_once(
            "anim:" + file->string(),
            "animation controller " + file->string() + " refused: " + loaded.error);
        return false;
    }
    controller_ = loaded.controller;
    return true;
}

// Finds or makes the one binding for this object and property. Its rest value is taken on first
// use and kept from state to state; reading it afresh at each change would take a half-animated
// pose for the rest. For alpha and picture the caller must have checked that a Sprite exists.
int AnimationPlayer::binding_for(SceneObject& target, AnimatedProperty property) {
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].target == target.id() && bindings_[i].property == property)
            return static_cast<int>(i);
    Binding b;
    b.target = target.id();
    b.property = property;
    switch (property) {
        case AnimatedProperty::Position:
            b.rest = target.local_position();
            break;
        case AnimatedProperty::Rotation:
            b.rest.x = target.local_rotation();
            break;
        case AnimatedProperty::Scale:
            b.rest = target.local_scale();
            break;
        case AnimatedProperty::Alpha:
            b.rest.x = target.find<Sprite>()->colour.a;
            break;
        case AnimatedProperty::Picture:
            b.rest_picture = target.find<Sprite>()->picture;
            break;
        case AnimatedProperty::Active:
            b.rest.x = target.active_self() ? 1.0f : 0.0f;
            break;
    }
    // Starting equal to the rest, so the first write() does not take the untouched value for
    // someone else's change.
    b.last = b.rest;
    bindings_.push_back(std::move(b));
    return static_cast<int>(bindings_.size() - 1);
}

// Switches to a state of the current controller. Bindings the new state also uses carry straight
// on, without a step back to rest between; those only the old state used are returned to rest at
// the end. The start time is passed in because finish_state() starts a follower in the past.
void AnimationPlayer::enter(const AnimationState& state, double started) {
    for (auto& b : bindings_) {
        b.was_used = b.used;
        b.used = false;
    }
    // -1 marks a track without a usable target, which apply() passes over.
    track_bindings_.assign(state.tracks.size(), -1);
    for (std::size_t i = 0; i < state.tracks.size(); ++i) {
        const AnimationTrack& track = state.tracks[i];
        // A target the layout lacks is skipped: the rest of the clip still plays.
        SceneObject* target = track.target.empty() ? &object() : object().child(track.target).get();
        if (!target || (needs_sprite(track.property) && !target->find<Sprite>())) continue;
        const int index = binding_for(*target, track.property);
        bindings_[static_cast<std::size_t>(index)].used = true;
        track_bindings_[i] = index;
    }
    current_ = &state;
    state_started_ = started;
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].was_used && !bindings_[i].used) write(i, true);
}

void AnimationPlayer::play(const std::string& state) {
    if (!load_controller()) return;
    const AnimationState* s = controller_->state(state);
    if (!s) {
        host_of(engine()).log_once(
            "anim:" + controller + "#" + state,
            "animation state \"" + state + "\" is not in " + controller + ": not played");
        return;
    }
    // Set apart from current_ because a one-off may be over before on_start() runs; the initial
    // state must not start then either.
    played_ = true;
    enter(*s, host_of(engine()).time());
}

void AnimationPlayer::on_start() {
    // A state played before the start (on a fresh copy, say) wins over the initial one.
    if (!load_controller() || played_ || current_) return;
    const std::string& name = initial_state.empty() ? controller_->idle : initial_state;
    if (name.empty()) return;
    if (const AnimationState* s = controller_->state(name)) {
        enter(*s, host_of(engine()).time());
    } else {
        host_of(engine()).log_once(
            "anim:" + controller + "#" + name,
            "animation state \"" + name + "\" is not in " + controller + ": not played");
    }
}

void AnimationPlayer::on_attach() {
    host_of(engine()).add_animation_player(this);
}

void AnimationPlayer::on_detach() {
    host_of(engine()).remove_animation_player(this);
    // Stops the frame step. The animated values stay as last written, as no rest pose is put back
    // here.
    current_ = nullptr;
}

// Ends one-off states whose time is up; a long frame may pass through several.
void AnimationPlayer::finish_state(double now) {
    // A state begins when the one before it ended, not at this frame, so no time is lost. Say one
    // of 0.5 s started at 10 and its follower lasts 0.2 s: at 10.8 the follower is entered at 10.5
    // and left at 10.7. The limit of 16 ends the loop for short states that lead round in a
    // circle; the next update carries on from there.
    for (int hops = 0; hops < 16 && current_ && !current_->loop &&
                       time_reached(now, state_started_ + current_->duration);
         ++hops) {
        const double ended = state_started_ + current_->duration;
        const AnimationState* next =
            current_->next.empty() ? nullptr : controller_->state(current_->next);
        if (next) {
            enter(*next, ended);
            continue;
        }
        current_ = nullptr;
        for (std::size_t i = 0; i < bindings_.size(); ++i) {
            if (bindings_[i].used) {
                // Cleared so that a later enter() does not count this property as in use by the
                // state before it.
                bindings_[i].used = false;
                write(i, true);
            }
        }
    }
}

// While the object is inactive nothing is written, but the start time stands still, so on its
// return the state is where it would have been, or is finished at once.
void AnimationPlayer::update(double now) {
    if (!current_ || !object().active()) return;
    finish_state(now);
    // finish_state() may have ended the last state and already put everything back to rest.
    if (current_) apply(now);
}

void AnimationPlayer::apply(double now) {
    const AnimationState& state = *current_;
    // The subtraction is done in double and only the small result becomes a float, which keeps it
    // fine-grained late in a long run.
    float t = static_cast<float>(now - state_started_);
    // With a duration of 2, a state 5.5 s old is sampled at 1.5.
    if (state.loop) t = std::fmod(t, state.duration);
    // Each frame builds on the rest anew, so the contributions are first reset to ones that change
    // nothing: offset 0, factor 1, no key.
    for (auto& b : bindings_) {
        b.offset = {};
        b.factor = {1, 1, 1};
        b.key = -1;
        b.discrete = nullptr;
    }
    // Several tracks on one property add up (offsets, angles) or multiply (scales).
    for (std::size_t i = 0; i < state.tracks.size(); ++i) {
        if (track_bindings_[i] < 0) continue;
        Binding& b = bindings_[static_cast<std::size_t>(track_bindings_[i])];
        const AnimationTrack& track = state.tracks[i];
        if (track.discrete()) {
            // Before the track's first key this is -1, and write() then shows the rest value. If
            // several tracks switch the same property, the last one listed decides.
            b.key = track.key_at(t);
            b.discrete = &track;
            continue;
        }
        const Vec2 v = track.sample(t);
        switch (track.property) {
            case AnimatedProperty::Position:
                b.offset = b.offset + Vec3{v.x, v.y, 0};
                break;
            case AnimatedProperty::Rotation:
                b.offset.x += v.x;
                break;
            case AnimatedProperty::Scale:
                b.factor = {b.factor.x * v.x, b.factor.y * v.y, 1};
                break;
            case AnimatedProperty::Alpha:
                // Alpha is set, not added: the track's value replaces the sprite's own alpha while
                // the state plays, and a later track on it replaces an earlier one.
                b.offset.x = v.x;
                break;
            default:
                break;
        }
    }
    // By index: switching a part on runs creation hooks, which may play a state here.
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].used) write(i, false);
}

// Writes one binding: rest + this frame's offset, or the rest pose itself. A value that
// differs from what was written last was set by someone else and becomes the rest.
void AnimationPlayer::write(std::size_t index, bool at_rest) {
    Binding& b = bindings_[index];
    // Looked up by id each time, because the target may have gone since the state began; its
    // binding is then simply idle.
    SceneObject* o = object().world().get(b.target);
    if (!o) return;
    switch (b.property) {
        case AnimatedProperty::Position: {
            // With a rest x of 10 and an offset of 3, 13 is written. If other code then sets 50,
            // that differs from 13 and becomes the rest, so an offset of 4 next gives 54.
            if (o->local_position() != b.last) b.rest = o->local_position();
            b.last = at_rest ? b.rest : b.rest + b.offset;
            o->set_local_position(b.last);
            break;
        }
        case AnimatedProperty::Rotation: {
            if (o->local_rotation() != b.last.x) b.rest.x = o->local_rotation();
            b.last.x = at_rest ? b.rest.x : b.rest.x + b.offset.x;
            o->set_local_rotation(b.last.x);
            break;
        }
        case AnimatedProperty::Scale: {
            if (o->local_scale() != b.last) b.rest = o->local_scale();
            // The rest's own z is kept, since scale keys hold only x and y.
            b.last =
                at_rest ? b.rest : Vec3{b.rest.x * b.factor.x, b.rest.y * b.factor.y, b.rest.z};
            o->set_local_scale(b.last);
            break;
        }
        case AnimatedProperty::Alpha: {
            Sprite* s = o->find<Sprite>();
            // Checked again although enter() did so, as the sprite may have been removed while the
            // state played.
            if (!s) return;
            if (s->colour.a != b.last.x) b.rest.x = s->colour.a;
            b.last.x = at_rest ? b.rest.x : b.offset.x;
            s->colour.a = b.last.x;
            break;
        }
        case AnimatedProperty::Picture: {
            Sprite* s = o->find<Sprite>();
            if (!s) return;
            // A null last_picture means the rest picture was the last one shown, so that is what
            // the sprite should still hold if nobody else changed it.
            if (s->picture != (b.last_picture ? *b.last_picture : b.rest_picture))
                b.rest_picture = s->picture;
            // Keeps a pointer to the track's string instead of a copy; the string belongs to the
            // controller, which controller_ keeps alive.
            b.last_picture = !at_rest && b.key >= 0
                                 ? &b.discrete->pictures[static_cast<std::size_t>(b.key)]
                                 : nullptr;
            const std::string& wanted = b.last_picture ? *b.last_picture : b.rest_picture;
            if (s->picture != wanted) s->picture = wanted;
            break;
        }
        case AnimatedProperty::Active: {
            const float current = o->active_self() ? 1.0f : 0.0f;
            if (current != b.last.x) b.rest.x = current;
            // Flags are stored as 1 or 0, so they compare directly with the 1.0 or 0.0 read from
            // the object.
            b.last.x = !at_rest && b.key >= 0
                           ? static_cast<float>(b.discrete->flags[static_cast<std::size_t>(b.key)])
                           : b.rest.x;
            // Last: activation runs hooks that may change this player's bindings.
            if (current != b.last.x) o->set_active(b.last.x != 0);
            break;
        }
    }
}

}  // namespace pk
