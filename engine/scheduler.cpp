// Delayed calls, repeated calls and waiting routines, run at frame step 4. They belong to the
// scene and end with it, or earlier with the object that owns them.
#include "engine/scheduler.h"

#include <algorithm>
#include <iterator>

#include "engine/engine_host.h"
#include "engine/game_time.h"

namespace pk {

void Scheduler::invoke(Component& component, const MethodInfo& method, double due, double every) {
    SceneObject& obj = component.object();
    Component* target = &component;
    const MethodInfo* m = &method;
    calls_.push_back(Call{obj.id(), due, every, [target, m] { m->call(*target, {}); },
                          component.type().name + "." + method.name});
}

void Scheduler::call_at(ObjectId owner, double due, std::function<void()> fn, std::string what) {
    calls_.push_back(Call{owner, due, 0, std::move(fn), std::move(what)});
}

void Scheduler::start(Routine routine, ObjectId owner, std::string what) {
    Running r{std::move(routine), owner, 0, host_of(engine_).frame(), std::move(what)};
    SceneObject* obj = owner ? engine_.world().get(owner) : nullptr;
    // The routine runs at once up to its first wait.
    bool ok = host_of(engine_).guarded(obj, r.what.c_str(), [&] { r.routine.resume(); });
    if (!ok || r.routine.done()) return;
    if (r.routine.promise().wait == Routine::promise_type::Wait::Seconds)
        r.due = host_of(engine_).time() + r.routine.promise().seconds;
    (updating_ ? started_now_ : routines_).push_back(std::move(r));
}

void Scheduler::update(double now) {
    updating_ = true;
    // Calls: take the due ones out first; a call may schedule more.
    due_now_.clear();
    std::size_t keep = 0;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (time_reached(now, calls_[i].due))
            due_now_.push_back(std::move(calls_[i]));
        else if (keep++ != i)
            calls_[keep - 1] = std::move(calls_[i]);  // never self-move: it empties strings
    }
    calls_.resize(keep);
    // Earliest first, ties in the order they were asked for. An insertion sort keeps that order
    // like std::stable_sort does, without the scratch buffer it allocates on every due frame;
    // a frame has a handful of due calls at most.
    auto earlier = [](const Call& a, const Call& b) { return a.due < b.due; };
    for (auto it = due_now_.begin(); it != due_now_.end(); ++it) {
        std::rotate(std::upper_bound(due_now_.begin(), it, *it, earlier), it, std::next(it));
    }
    for (auto& call : due_now_) {
        SceneObject* obj = call.owner ? engine_.world().get(call.owner) : nullptr;
        if (call.owner && !obj) continue;  // its object is gone
        host_of(engine_).guarded(obj, call.what.c_str(), call.fn);
        if (call.every > 0 && (!call.owner || engine_.world().get(call.owner))) {
            call.due += call.every;
            calls_.push_back(std::move(call));
        }
    }
    due_now_.clear();

    // Routines: resume those whose wait is over.
    for (auto& r : routines_) {
        if (r.routine.done()) continue;
        SceneObject* obj = r.owner ? engine_.world().get(r.owner) : nullptr;
        if (r.owner && !obj) {
            r.routine = Routine{};
            continue;
        }
        const auto& p = r.routine.promise();
        const bool due = p.wait == Routine::promise_type::Wait::Frame
                             ? r.frame < host_of(engine_).frame()
                             : time_reached(now, r.due);
        if (!due) continue;
        r.frame = host_of(engine_).frame();
        if (!host_of(engine_).guarded(obj, r.what.c_str(), [&] { r.routine.resume(); })) {
            r.routine = Routine{};
            continue;
        }
        if (!r.routine.done() && r.routine.promise().wait == Routine::promise_type::Wait::Seconds)
            r.due = now + r.routine.promise().seconds;
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](Running& r) { return r.routine.done(); }),
                    routines_.end());
    for (auto& r : started_now_) routines_.push_back(std::move(r));
    started_now_.clear();
    updating_ = false;
}

std::optional<double> Scheduler::next_due(double now) const {
    std::optional<double> due;
    auto earliest = [&](double t) { due = due ? std::min(*due, t) : t; };
    for (const Call& c : calls_) earliest(c.due);
    for (const auto* list : {&routines_, &started_now_}) {
        for (const Running& r : *list) {
            if (r.routine.done()) continue;
            earliest(r.routine.promise().wait == Routine::promise_type::Wait::Frame ? now : r.due);
        }
    }
    return due;
}

void Scheduler::clear() {
    calls_.clear();
    routines_.clear();
    started_now_.clear();
}

}  // namespace pk
