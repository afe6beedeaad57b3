// Tweens: an animation of one property of a scene object over time.
//   engine().tweens().start(obj, pk::scale_to({30,
//   30}).over(0.5f).eased(pk::Ease::OutBack).after(d));
// Defaults: 1 s, no delay, easeOutExpo, no loop, world space. A "from" tween jumps to its
// from value at once and runs back to the current value; a move-by moves along the object's
// own axes; a rotate-by amount is a fraction of a turn (rotate-to/from are degrees); a
// scale-by multiplies. An alpha fade acts on every sprite and text of the object's subtree.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/ease.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace pk {

class Engine;
class Component;

struct Axes {
    std::optional<float> x, y, z;
};

enum class TweenProperty { Move, Scale, Rotate, Alpha };
enum class TweenMode { To, From, By };
enum class TweenLoop { None, Restart, PingPong };

struct TweenRequest {
    TweenProperty property = TweenProperty::Move;
    TweenMode mode = TweenMode::To;
    Axes values;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease curve = Ease::OutExpo;
    TweenLoop loop = TweenLoop::None;
    bool local = false;
    std::function<void()> on_complete;

    TweenRequest& over(float seconds) {
        duration = seconds;
        return *this;
    }
    TweenRequest& after(float seconds) {
        delay = seconds;
        return *this;
    }
    TweenRequest& eased(Ease e) {
        curve = e;
        return *this;
    }
    TweenRequest& looping(TweenLoop l) {
        loop = l;
        return *this;
    }
    TweenRequest& in_local() {
        local = true;
        return *this;
    }
    TweenRequest& then(std::function<void()> fn) {
        on_complete = std::move(fn);
        return *this;
    }
};

inline TweenRequest make_tween(TweenProperty p, TweenMode m, Axes v) {
    TweenRequest r;
    r.property = p;
    r.mode = m;
    r.values = v;
    return r;
}
inline TweenRequest move_to(Axes v) {
    return make_tween(TweenProperty::Move, TweenMode::To, v);
}
inline TweenRequest move_from(Axes v) {
    return make_tween(TweenProperty::Move, TweenMode::From, v);
}
inline TweenRequest move_by(Axes v) {
    return make_tween(TweenProperty::Move, TweenMode::By, v);
}
inline TweenRequest scale_to(Axes v) {
    return make_tween(TweenProperty::Scale, TweenMode::To, v);
}
inline TweenRequest scale_from(Axes v) {
    return make_tween(TweenProperty::Scale, TweenMode::From, v);
}
inline TweenRequest scale_by(Axes v) {
    return make_tween(TweenProperty::Scale, TweenMode::By, v);
}
inline TweenRequest rotate_to(float degrees) {
    return make_tween(TweenProperty::Rotate, TweenMode::To, {{}, {}, degrees});
}
inline TweenRequest rotate_from(float degrees) {
    return make_tween(TweenProperty::Rotate, TweenMode::From, {{}, {}, degrees});
}
inline TweenRequest rotate_by(float turns) {
    return make_tween(TweenProperty::Rotate, TweenMode::By, {{}, {}, turns});
}
inline TweenRequest fade_to(float alpha) {
    return make_tween(TweenProperty::Alpha, TweenMode::To, {alpha, {}, {}});
}
inline TweenRequest fade_from(float alpha) {
    return make_tween(TweenProperty::Alpha, TweenMode::From, {alpha, {}, {}});
}

class Tweens {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}
    void start(SceneObject& target, TweenRequest request);
    void stop_all(const SceneObject& target);
    // Stops only the target's tweens of one property (a move home, say, while it keeps growing).
    void stop(const SceneObject& target, TweenProperty property);
    bool any_running(const SceneObject& target) const;
    std::size_t count() const { return tweens_.size(); }
    // Tweens that end (no loop), waiting for their delay or running.
    std::size_t one_off_count() const;

    void update(double now);
    void clear() { tweens_.clear(); }

private:
    struct AlphaTarget {
        ObjectId owner;
        Component* renderer;  // a Sprite or a Text of the subtree
        float from, to;
    };
    struct Running {
        ObjectId target;
        TweenRequest request;
        double start_time;
        bool begun = false;
        Vec3 from{}, to{};
        std::vector<AlphaTarget> alphas;
    };
    void begin(Running& t, SceneObject& obj);
    void apply(Running& t, SceneObject& obj, float eased);
    void collect_alpha(Running& t, SceneObject& obj, bool from_mode);
    template <class Match>
    void stop_matching(Match&& match);

    Engine& engine_;
    std::vector<Running> tweens_;
    std::vector<Running> added_;
    std::vector<std::function<void()>> completions_;
    bool updating_ = false;
};

}  // namespace pk
