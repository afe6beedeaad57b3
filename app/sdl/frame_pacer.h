// Frame pacing: vsync when the present really waits for the display, otherwise (Xvfb, a
// software renderer, a driver that ignores the request) a timer at the display's rate.
#pragma once

#include <cstdint>

namespace pk::sdl {

class FramePacer {
public:
    FramePacer(bool vsync_requested, int refresh_hz);
    // After a frame; `presented` when it ended in SDL_RenderPresent. Sleeps whatever of the
    // frame's time (`periods` of the display's) vsync did not already wait.
    void end_frame(bool presented, int periods = 1);
    // After waiting for events: the next frame starts a new interval.
    void restart() { have_last_ = false; }
    bool timed() const { return !trust_vsync_; }
    double period() const { return period_; }

private:
    static constexpr int kProbes = 20;
    double period_;
    bool trust_vsync_;
    int probes_ = 0;
    double probe_sum_ = 0;
    double last_ = 0;
    bool have_last_ = false, last_presented_ = false;
};

double seconds_now();

}  // namespace pk::sdl
