// Scheduling helpers of the component base: calls by described method name and routines,
// handed to the scene's scheduler with this component's object as their owner.
#include "engine/component.h"

#include "engine/engine_host.h"

namespace pk {

void Component::invoke(const std::string& method, float delay_seconds) {
    const MethodInfo* m = type().method(method);
    if (!m) throw_fault("no method " + method + " on " + type().name);
    engine().scheduler().invoke(*this, *m, host_of(engine()).time() + delay_seconds);
}

void Component::invoke_repeating(const std::string& method, float first_seconds,
                                 float every_seconds) {
    const MethodInfo* m = type().method(method);
    if (!m) throw_fault("no method " + method + " on " + type().name);
    engine().scheduler().invoke(*this, *m, host_of(engine()).time() + first_seconds, every_seconds);
}

void Component::start_routine(Routine routine) {
    engine().scheduler().start(std::move(routine), object_->id(), type().name);
}

}  // namespace pk
