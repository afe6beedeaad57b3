// The draggable piece that every movable piece of the games is: it keeps its home, is grabbed
// where the finger touched it, follows the finger at the depth it had on screen, may be matched
// by its game, and flies home when let go. A piece class states how it differs as Rules and
// overrides the hooks for what its own game adds; the drag itself is written only here.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sound_player.h"

namespace pk::games {

class DraggablePiece : public Component {
public:
    // How the game judges that the piece has reached a target of its own.
    enum class Match {
        None,      // never matched
        Distance,  // while held: its centre near a target's (local x and y, z ignored)
        Contact,   // a trigger contact with a target
    };
    // Whether a let-go piece flies home.
    enum class Return { Always, UnlessMatched, Never };

    struct Rules {
        Match match = Match::None;
        // With Match::Distance, in the units of the parent that piece and target share.
        float match_distance = 0;
        Return returns = Return::UnlessMatched;
        // Home is the OriginalPosition it was copied with (its game writes it), not its place
        // at start.
        bool keeps_copied_home = false;
        // A matched piece still follows the finger (it has shrunk away meanwhile).
        bool follows_when_matched = false;
        // Every press puts the hint hand away.
        bool hides_hint_hand = false;
        // A sound player with this clip is added to the piece on start (`audio`), if given.
        const char* clip = nullptr;
    };

    // Home, in the piece's local coordinates.
    Vec3 OriginalPosition{};
    // The piece follows the finger only while this is true (a value of the scene layout).
    bool CanDrag = true;

    void on_start() final;
    void on_press() final;
    void on_drag() final;
    void on_release() final;
    void on_trigger(SceneObject& other) final;

protected:
    explicit DraggablePiece(Rules rules) : rules_(rules) {}

    // Hooks for what a game adds; each runs after the shared step it is named after.
    virtual void started() {}
    virtual void pressed() {}
    virtual void dragged() {}
    virtual void let_go() {}
    // With Match::Distance: what the piece may be matched with, looked at in this order.
    virtual std::vector<SceneObject*> targets() { return {}; }
    // A target within reach (or touched) takes this piece: the name or colour test.
    virtual bool fits(const SceneObject& /*target*/) const { return true; }
    // A target within reach that does not fit.
    virtual void refused(SceneObject& /*target*/) {}
    // The match, with `hit` already true.
    virtual void matched(SceneObject& /*target*/) {}
    // What a child sees of a target, for a piece let go on it: the target's own pictures,
    // unless its game shows it by something else.
    virtual const SceneObject& shown_as(const SceneObject& target) const { return target; }

    // The flight home to OriginalPosition, the same for every piece.
    void fly_home();
    // Ends a flight home under way, for a piece that stays where its game puts it.
    void end_flight();
    // The piece leaves the finger that holds it: it follows no more until it is pressed
    // again, and that finger's release neither sends it home nor lets it go again.
    void leave_finger();
    // Between the press and the release.
    bool held() const { return held_; }
    // Held, or let go so lately that the physics has not stepped since: a contact that begins
    // in the step of the release is one the finger made.
    bool held_at_this_step() const;

    bool hit = false;
    Ref<SoundPlayer> audio;

private:
    // Where the finger is, in the world, at the depth `depth` from the camera.
    Vec3 finger_world(float depth) const;
    bool follows() const;
    // Matches the piece with the first target near enough that fits (or refuses one that
    // does not); let go, one it visibly lies on counts as near.
    void judge_distance(bool let_go = false);
    // With Match::Contact, let go: the first object that fits and that the piece lies on.
    void judge_contact();
    bool lies_on(const SceneObject& target) const;
    void take(SceneObject& target);
    // The share of the smaller picture that the two must cover together for a piece let go
    // there to lie on its target.
    static constexpr float kFairShare = 0.4f;

    Rules rules_;
    Vec3 screenPoint{};
    Vec3 offset{};
    bool held_ = false;
    bool left_finger_ = false;
    // The physics steps run when the finger let go.
    std::uint64_t released_at_step_ = 0;
};

}  // namespace pk::games
