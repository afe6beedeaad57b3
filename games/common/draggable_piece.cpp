// The draggable piece. Conversions go through the scene's main camera, so a scene without an
// enabled "Main Camera" makes the step a fault rather than a piece that drifts.
#include "games/common/draggable_piece.h"

#include <utility>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/pointer.h"
#include "games/common/hint_hand.h"

namespace pk::games {

void DraggablePiece::on_start() {
    if (rules_.returns != Return::Never && !rules_.keeps_copied_home)
        OriginalPosition = object().local_position();
    if (rules_.clip) audio = ref_as(&add_idle_player(object(), rules_.clip));
    started();
}

void DraggablePiece::on_press() {
    if (rules_.hides_hint_hand) hide_hint_hand(engine());
    held_ = true;
    left_finger_ = false;
    // The depth on screen is kept for the whole drag, and the offset keeps the point the finger
    // touched under the finger instead of centring the piece there.
    screenPoint = engine().main_camera().world_to_screen(object().position());
    offset = object().position() - finger_world(screenPoint.z);
    pressed();
}

void DraggablePiece::on_drag() {
    if (!follows()) return;
    object().set_position(finger_world(screenPoint.z) + offset);
    dragged();
    if (rules_.match == Match::Distance && !hit) judge_distance();
}

void DraggablePiece::on_release() {
    released_at_step_ = engine().physics_steps();
    held_ = false;
    if (std::exchange(left_finger_, false)) return;
    if (rules_.returns == Return::UnlessMatched && hit) return;
    if (rules_.returns != Return::Never) fly_home();
    let_go();
}

void DraggablePiece::on_trigger(SceneObject& other) {
    if (rules_.match != Match::Contact || hit || !fits(other)) return;
    hit = true;
    matched(other);
}

void DraggablePiece::fly_home() {
    engine().tweens().start(object(),
                            move_to({OriginalPosition.x, OriginalPosition.y, OriginalPosition.z})
                                .over(0.8f)
                                .eased(Ease::InOutBack)
                                .in_local());
}

void DraggablePiece::end_flight() {
    engine().tweens().stop(object(), TweenProperty::Move);
}

void DraggablePiece::leave_finger() {
    if (held_) left_finger_ = true;
}

bool DraggablePiece::held_at_this_step() const {
    // Contacts are told at the end of the step they began in: the first step after the
    // release is the step of the release.
    return held_ || engine().physics_steps() == released_at_step_ + 1;
}

Vec3 DraggablePiece::finger_world(float depth) const {
    const Vec2 p = engine().pointer().position();
    return engine().main_camera().screen_to_world({p.x, p.y, depth});
}

bool DraggablePiece::follows() const {
    return CanDrag && !left_finger_ && (rules_.follows_when_matched || !hit);
}

// Local positions are compared, so piece and target share a parent ("Canvas" in every game)
// and the distance is in its units.
void DraggablePiece::judge_distance() {
    for (SceneObject* target : targets()) {
        if (distance_xy(object().local_position(), target->local_position()) >=
            rules_.match_distance)
            continue;
        if (!fits(*target)) {
            refused(*target);
            continue;
        }
        hit = true;
        matched(*target);
        return;
    }
}

}  // namespace pk::games
