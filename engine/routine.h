// Waiting routines as C++20 coroutines:
//   pk::Routine NewScene() { co_await pk::wait_seconds(7.5); engine().load_scene("MainScene"); }
// The scheduler resumes a routine once per frame or when its wait in seconds has passed.
#pragma once

#include <exception>
#include <utility>

#include "engine/coro.h"

namespace pk {

// Owns one coroutine and runs it a stretch at a time. The body starts suspended and advances only
// inside resume(). Awaiting WaitSeconds or NextFrame writes the kind of wait into the promise and
// suspends, so the caller of resume() can read promise() to decide when to resume next. promise()
// needs a routine that holds a handle, and resume() one that is not done().
class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds };
        Wait wait = Wait::None;
        double seconds = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive, so done() and the stored error can
        // still be read; reset() then frees it.
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // A default-made or moved-from routine counts as done.
    bool done() const { return !handle_ || handle_.done(); }
    promise_type& promise() { return handle_.promise(); }
    const promise_type& promise() const { return handle_.promise(); }
    // Runs the routine to its next wait; rethrows what the routine threw.
    void resume() {
        // Cleared first, so that a wait left from the previous stretch is not taken for a new one
        // when the body ends.
        handle_.promise().wait = promise_type::Wait::None;
        handle_.resume();
        // The exchange empties the slot, so an error is thrown once.
        if (auto e = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(e);
    }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::promise_type::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::promise_type::Wait::Frame;
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(double seconds) {
    return {seconds};
}
inline NextFrame next_frame() {
    return {};
}

}  // namespace pk
