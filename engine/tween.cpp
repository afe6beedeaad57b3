// Running tweens: start values are taken when a tween's delay has passed ("from" tweens
// jump to their from value at once), values are set every frame, and the completion call
// runs after the final value is in place.
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_host.h"
#include "engine/game_time.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace pk {

namespace {

// Packs each property into one vector so the same arithmetic serves them all; a rotation sits in
// z. Scale is local whatever the flag says. Alpha belongs to the sprites and texts of the subtree,
// so it has no value here and goes through collect_alpha and apply.
Vec3 read(const SceneObject& o, TweenProperty p, bool local) {
    switch (p) {
        case TweenProperty::Move:
            return local ? o.local_position() : o.position();
        case TweenProperty::Scale:
            return o.local_scale();
        case TweenProperty::Rotate:
            return {0, 0, local ? o.local_rotation() : o.rotation()};
        case TweenProperty::Alpha:
            return {};
    }
    return {};
}

void write(SceneObject& o, TweenProperty p, bool local, Vec3 v) {
    switch (p) {
        case TweenProperty::Move:
            if (local)
                o.set_local_position(v);
            else
                o.set_position(v);
            break;
        case TweenProperty::Scale:
            o.set_local_scale(v);
            break;
        case TweenProperty::Rotate:
            if (local)
                o.set_local_rotation(v.z);
            else
                o.set_rotation(v.z);
            break;
        case TweenProperty::Alpha:
            break;
    }
}

// Axes left out keep the base: x = 30 over a base of (5, 6, 0) gives (30, 6, 0).
Vec3 with_axes(Vec3 base, const Axes& a) {
    return {a.x.value_or(base.x), a.y.value_or(base.y), a.z.value_or(base.z)};
}

// Points into the component itself, so the result must not outlive it. Null for a component that
// is neither sprite nor text.
float* alpha_of(Component* c) {
    if (auto* s = dynamic_cast<Sprite*>(c)) return &s->colour.a;
    if (auto* t = dynamic_cast<Text*>(c)) return &t->colour.a;
    return nullptr;
}

}  // namespace

// A "from" tween is set up here, even when it has a delay, and waits at its from value. Marking it
// begun keeps update from calling begin, which would overwrite both ends. During an update new
// tweens go to added_, since growing tweens_ could move the elements being looped over.
void Tweens::start(SceneObject& target, TweenRequest request) {
    Running t{target.id(), std::move(request), host_of(engine_).time(), false, {}, {}, {}};
    if (t.request.mode == TweenMode::From) {
        // Jump to the from value now and run back to where the object is.
        if (t.request.property == TweenProperty::Alpha) {
            collect_alpha(t, target, true);
        } else {
            const Vec3 current = read(target, t.request.property, t.request.local);
            t.to = current;
            t.from = with_axes(current, t.request.values);
            write(target, t.request.property, t.request.local, t.from);
        }
        t.begun = true;
        t.start_time = host_of(engine_).time();
    }
    (updating_ ? added_ : tweens_).push_back(std::move(t));
}

// Lists the sprites and texts present at this moment, each with its own start and end, so
// differing alphas fade side by side. One added to the subtree later is not faded. Without a value
// the fade uses 1.
void Tweens::collect_alpha(Running& t, SceneObject& obj, bool from_mode) {
    const float value = t.request.values.x.value_or(1.0f);
    auto gather = [&](SceneObject& o) {
        for (auto& c : o.components()) {
            if (float* a = alpha_of(c.get())) {
                if (from_mode) {
                    t.alphas.push_back({o.id(), c.get(), value, *a});
                    *a = value;
                } else {
                    t.alphas.push_back({o.id(), c.get(), *a, value});
                }
            }
        }
    };
    World::visit_from(obj, gather, false);
}

// Runs once, on the first update after the delay, so the start values include whatever moved the
// object while the tween waited.
void Tweens::begin(Running& t, SceneObject& obj) {
    t.begun = true;
    const auto& r = t.request;
    if (r.property == TweenProperty::Alpha) {
        collect_alpha(t, obj, false);
        return;
    }
    t.from = read(obj, r.property, r.local);
    if (r.mode == TweenMode::To) {
        t.to = with_axes(t.from, r.values);
    } else {  // By
        const Vec3 amount{r.values.x.value_or(0), r.values.y.value_or(0), r.values.z.value_or(0)};
        switch (r.property) {
            case TweenProperty::Move: {
                // Along the object's own axes.
                const Affine axes = r.local ? obj.local_matrix() : obj.world_matrix();
                // The axes are read once, so turning the object during the tween does not bend its
                // path.
                t.to = t.from + axes.apply_vector(amount);
                break;
            }
            case TweenProperty::Scale:
                // An axis left out multiplies by 1, not by the 0 that amount holds: a scale of 2
                // by 1.5 ends at 3.
                t.to = {t.from.x * r.values.x.value_or(1), t.from.y * r.values.y.value_or(1),
                        t.from.z * r.values.z.value_or(1)};
                break;
            case TweenProperty::Rotate:
                // Turns become degrees and are not wrapped: a quarter turn from 30 ends at 120,
                // and two turns end at 750, so the object really spins twice.
                t.to = {0, 0, t.from.z + amount.z * 360.0f};
                break;
            case TweenProperty::Alpha:
                break;
        }
    }
}

void Tweens::apply(Running& t, SceneObject& obj, float e) {
    if (t.request.property == TweenProperty::Alpha) {
        for (auto& a : t.alphas) {
            // A renderer lives as long as its object, which may be gone by now.
            if (!engine_.world().get(a.owner)) continue;
            if (float* alpha = alpha_of(a.renderer)) *alpha = a.from + (a.to - a.from) * e;
        }
        return;
    }
    // The eased value is not clamped, so a curve that overshoots carries the object past its
    // target for a while.
    const Vec3 v = t.from + (t.to - t.from) * e;
    write(obj, t.request.property, t.request.local, v);
}

// Both lists are counted, so a tween started during an update is not missed.
std::size_t Tweens::one_off_count() const {
    std::size_t n = 0;
    for (const Running& t : tweens_) n += t.request.loop == TweenLoop::None;
    for (const Running& t : added_) n += t.request.loop == TweenLoop::None;
    return n;
}

// Tweens that end are only marked, by clearing their target, and erased after the loop, so the
// loop never runs over a changing list.
void Tweens::update(double now) {
    updating_ = true;
    completions_.clear();
    for (auto& t : tweens_) {
        SceneObject* obj = engine_.world().get(t.target);
        if (!obj) {
            t.target = {};  // target gone: dropped
            continue;
        }
        const double elapsed = now - t.start_time - t.request.delay;
        // The tolerance lets a tween begin on its due frame despite rounding; the tiny negative
        // time this allows is raised to zero below.
        if (elapsed < -kTimeEpsilon) continue;
        if (!t.begun) begin(t, *obj);
        // Keeps a zero duration from dividing by zero; such a tween ends almost at once.
        const float d = std::max(t.request.duration, 1e-6f);
        float progress = static_cast<float>(std::max(0.0, elapsed) / d);
        bool finished = false;
        switch (t.request.loop) {
            case TweenLoop::None:
                // Snaps to exactly 1 so that rounding cannot cost a frame or leave the last value
                // short.
                if (progress >= 1.0f - 1e-5f) {
                    progress = 1.0f;
                    finished = true;
                }
                break;
            case TweenLoop::Restart:
                // Keeps the fraction, so 2.3 becomes 0.3. Looping tweens never finish, so their
                // completion call is never made.
                progress = progress - std::floor(progress);
                break;
            case TweenLoop::PingPong: {
                // Folds every second pass back: 1.25 becomes 0.75 and 2.5 becomes 0.5.
                const float cycle = std::fmod(progress, 2.0f);
                progress = cycle <= 1.0f ? cycle : 2.0f - cycle;
                break;
            }
        }
        apply(t, *obj, ease(t.request.curve, progress));
        if (finished) {
            // Moved out because the tween is erased before the call is made.
            if (t.request.on_complete) completions_.push_back(std::move(t.request.on_complete));
            t.target = {};
        }
    }
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const Running& t) { return !t.target; }),
        tweens_.end());
    // Tweens started during the loop join here and get their first step in the next update.
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
    // Cleared before the completions, so tweens they start or stop change tweens_ directly.
    updating_ = false;
    // Completions run last: they may start tweens of their own.
    for (std::size_t i = 0; i < completions_.size(); ++i) {
        auto fn = std::move(completions_[i]);
        host_of(engine_).guarded(nullptr, "tween completion", fn);
    }
}

// During an update this only marks, leaving the erasing to update, whose loop may be inside
// tweens_. Stopping does not queue the completion call.
template <class Match>
void Tweens::stop_matching(Match&& match) {
    for (auto& t : tweens_)
        if (match(t)) t.target = {};
    for (auto& t : added_)
        if (match(t)) t.target = {};
    if (!updating_) {
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                     [](const Running& t) { return !t.target; }),
                      tweens_.end());
    }
}

void Tweens::stop_all(const SceneObject& target) {
    stop_matching([&](const Running& t) { return t.target == target.id(); });
}

void Tweens::stop(const SceneObject& target, TweenProperty property) {
    stop_matching([&](const Running& t) {
        return t.target == target.id() && t.request.property == property;
    });
}

// Tweens still waiting for their delay count as running too.
bool Tweens::any_running(const SceneObject& target) const {
    for (auto& t : tweens_)
        if (t.target == target.id()) return true;
    for (auto& t : added_)
        if (t.target == target.id()) return true;
    return false;
}

}  // namespace pk
