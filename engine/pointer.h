// The one pointer: the first touch or the left mouse button. Backends and the headless
// driver feed it events; the frame loop dispatches them to the pressed object's components.
#pragma once

#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace pk {

class Engine;

class Pointer {
public:
    void press(Vec2 screen);
    void move(Vec2 screen);
    void release();

    bool is_down() const { return down_; }
    // The primary button (first touch) went down in this frame.
    bool went_down_this_frame() const { return went_down_; }
    Vec2 position() const { return position_; }
    ObjectRef held() const { return held_; }

    // A press has arrived that the next dispatch will deliver.
    bool press_pending() const;
    // Frame loop: presses, releases and drags, in the order they arrived.
    void dispatch(Engine& engine);
    // The active object with an enabled collider under a screen point, top-most first;
    // nothing for a point beyond the screen.
    static ObjectRef hit_test(Engine& engine, Vec2 screen);
    void clear_held() { held_ = {}; }

private:
    struct Event {
        enum class Kind { Press, Move, Release } kind;
        Vec2 at;
    };
    std::vector<Event> events_;
    bool down_ = false;
    bool went_down_ = false;
    Vec2 position_{};
    ObjectRef held_;
};

}  // namespace pk
