// The draggable piece. Conversions go through the scene's main camera, so a scene without an
// enabled "Main Camera" makes the step a fault rather than a piece that drifts.
#include "games/common/draggable_piece.h"

#include <algorithm>
#include <utility>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/pointer.h"
#include "engine/sprite.h"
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
    // Pressed during an intro shot, before the game's own camera shows the pieces: not taken.
    if (!engine().find_main_camera()) return;
    // Caught on its way home, it stays in the hand: a flight going on would carry it away
    // from the finger that holds it.
    end_flight();
    held_ = true;
    left_finger_ = false;
    // The depth on screen is kept for the whole drag, and the offset keeps the point the finger
    // touched under the finger instead of centring the piece there.
    screenPoint = engine().main_camera().world_to_screen(object().position());
    offset = object().position() - finger_world(screenPoint.z);
    pressed();
}

void DraggablePiece::on_drag() {
    if (!held_ || !follows()) return;
    object().set_position(finger_world(screenPoint.z) + offset);
    dragged();
    if (rules_.match == Match::Distance && !hit) judge_distance();
}

void DraggablePiece::on_release() {
    if (!held_) return;
    // Judged where it is let go, and taken where a child sees it lie on its target: a flick
    // is let go before any physics step could bring the contact.
    if (!hit && follows()) {
        if (rules_.match == Match::Distance) judge_distance(true);
        if (rules_.match == Match::Contact) judge_contact();
    }
    released_at_step_ = engine().physics_steps();
    held_ = false;
    if (std::exchange(left_finger_, false)) return;
    if (rules_.returns == Return::UnlessMatched && hit) return;
    if (rules_.returns != Return::Never) fly_home();
    let_go();
}

void DraggablePiece::on_trigger(SceneObject& other) {
    if (rules_.match != Match::Contact || hit || !fits(other)) return;
    take(other);
}

void DraggablePiece::take(SceneObject& target) {
    hit = true;
    // A match beats a flight home: a piece that stays where it is matched is not carried off.
    if (rules_.returns == Return::UnlessMatched) end_flight();
    matched(target);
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
void DraggablePiece::judge_distance(bool let_go) {
    for (SceneObject* target : targets()) {
        const bool near = distance_xy(object().local_position(), target->local_position()) <
                          rules_.match_distance;
        if (!near && !(let_go && lies_on(*target))) continue;
        if (!fits(*target)) {
            refused(*target);
            continue;
        }
        take(*target);
        return;
    }
}

void DraggablePiece::judge_contact() {
    SceneObject* target = nullptr;
    engine().world().visit(
        [&](SceneObject& o) {
            if (target || &o == &object() || !o.find<Collider>() || !fits(o) || !lies_on(o)) return;
            target = &o;
        },
        true);
    if (target) take(*target);
}

// What the child sees: the piece's picture over the target's by a fair share of the smaller
// of the two, or the piece's centre on the target's picture.
bool DraggablePiece::lies_on(const SceneObject& target) const {
    const auto piece = picture_bounds(object());
    const auto under = picture_bounds(shown_as(target));
    if (!piece || !under) return false;
    const Vec3 centre = object().position();
    if (centre.x >= under->min.x && centre.x <= under->max.x && centre.y >= under->min.y &&
        centre.y <= under->max.y)
        return true;
    auto area = [](const Bounds& b) { return (b.max.x - b.min.x) * (b.max.y - b.min.y); };
    const float w = std::min(piece->max.x, under->max.x) - std::max(piece->min.x, under->min.x);
    const float h = std::min(piece->max.y, under->max.y) - std::max(piece->min.y, under->min.y);
    return w > 0 && h > 0 && w * h >= kFairShare * std::min(area(*piece), area(*under));
}

}  // namespace pk::games
