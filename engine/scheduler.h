// Delayed calls, repeated calls and waiting routines of the active scene. All of them end
// with the scene; those with an owner object also end, quietly, when it is destroyed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/type_info.h"

namespace pk {

class Engine;

class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}

    // Calls `method` of `component` at time `due`; then every `every` seconds if positive.
    void invoke(Component& component, const MethodInfo& method, double due, double every = 0);
    // Runs `fn` at time `due` unless `owner` (when given) is gone by then.
    void call_at(ObjectId owner, double due, std::function<void()> fn, std::string what);
    void start(Routine routine, ObjectId owner, std::string what);

    // Runs everything that is due at `now`, in the order it was scheduled.
    void update(double now);
    void clear();
    std::size_t pending() const { return calls_.size() + routines_.size(); }
    // When the earliest of them is due; `now` for a routine that waits a frame.
    std::optional<double> next_due(double now) const;

private:
    struct Call {
        ObjectId owner;
        double due;
        double every;
        std::function<void()> fn;
        std::string what;
        bool cancelled = false;
    };
    struct Running {
        Routine routine;
        ObjectId owner;
        double due;           // for Wait::Seconds
        std::uint64_t frame;  // the frame the routine last ran in
        std::string what;
    };

    Engine& engine_;
    std::vector<Call> calls_;
    std::vector<Call> due_now_;
    std::vector<Running> routines_;
    std::vector<Running> started_now_;
    bool updating_ = false;
};

}  // namespace pk
