// The fingers on the screen, and the mouse as finger 0. Backends and the headless driver feed
// their events; the frame loop dispatches them, each finger to what it pressed: a finger that
// pressed nothing does not stop another from dragging, and each release or cancel ends only
// its own finger.
#pragma once

#include <optional>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace pk {

class Engine;

class Pointer {
public:
    using Finger = int;
    // The mouse, or a script's one finger.
    static constexpr Finger kFirst = 0;

    void press(Vec2 screen, Finger finger = kFirst);
    void move(Vec2 screen, Finger finger = kFirst);
    // Ends the finger where it last was: lifted, or cancelled by the platform.
    void release(Finger finger = kFirst);
    // Ends every finger down (the window lost its focus or went out of sight).
    void release_all();

    // Some finger is down.
    bool is_down() const { return !down_.empty(); }
    // Some finger went down in this frame.
    bool went_down_this_frame() const { return went_down_; }
    // While a component hears of a finger (its press, drag or release), where that finger is;
    // otherwise where a finger last went down or moved.
    Vec2 position() const { return current_ ? *current_ : last_; }
    // What the finger is holding: the object it pressed, while it stays down.
    ObjectRef held(Finger finger = kFirst) const;

    // A press has arrived that the next dispatch will deliver.
    bool press_pending() const;
    // Frame loop: presses, moves and releases in the order they arrived, then the drag of
    // everything held, each by its own finger.
    void dispatch(Engine& engine);
    // What a finger at a screen point presses: the active object with an enabled collider
    // there, top-most first; else the nearest pressable one within the touch slack around it.
    // Nothing for a point beyond the screen.
    static ObjectRef hit_test(Engine& engine, Vec2 screen);
    // The scene went: fingers still down hold nothing.
    void clear_held();

private:
    struct Event {
        enum class Kind { Press, Move, Release } kind;
        Finger finger;
        Vec2 at;
    };
    struct Down {
        Finger finger;
        Vec2 at;
        Vec2 dragged_at;  // where the last drag left what it holds
        ObjectRef held;
    };
    Down* find(Finger finger);
    // Tells what `down` holds of its finger, with position() at the finger.
    template <class Hook>
    void tell(Engine& engine, const Down& down, Hook hook);

    std::vector<Event> events_;
    std::vector<Down> down_;  // in the order the fingers went down
    bool went_down_ = false;
    Vec2 last_{};
    std::optional<Vec2> current_;
};

}  // namespace pk
