// Measuring whether vsync paces the presents, and sleeping when it does not.
#include "app/sdl/frame_pacer.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace pk::sdl {

double seconds_now() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

FramePacer::FramePacer(bool vsync_requested, int refresh_hz)
    : period_(1.0 / (refresh_hz > 0 ? refresh_hz : 60)), trust_vsync_(vsync_requested) {}

void FramePacer::end_frame(bool presented, int periods) {
    const double now = seconds_now();
    const double interval = period_ * std::max(periods, 1);
    if (presented && trust_vsync_) {
        // Presents back to back that come much faster than the display's rate were not
        // held by vsync (a software renderer, or a frame shown by copying rectangles, which
        // no display waits for): from then on the timer paces. Checked over every run of
        // presents, since the first frames (filling the caches) are slow with or without
        // vsync, and timed from the end of the sleep after the frame before: a frame of
        // several periods sleeps all but one itself, which is no sign of vsync.
        if (have_last_ && last_presented_) {
            probe_sum_ += now - last_;
            if (++probes_ == kProbes) {
                if (probe_sum_ / kProbes < 0.6 * period_) trust_vsync_ = false;
                probes_ = 0;
                probe_sum_ = 0;
            }
        }
        last_ = now;
        have_last_ = last_presented_ = true;
        if (trust_vsync_) {
            // The present waited for one period; the rest of a longer frame is slept.
            if (periods > 1) {
                SDL_Delay(static_cast<Uint32>((interval - period_) * 1000.0));
                last_ = seconds_now();
            }
            return;
        }
    }
    last_presented_ = presented;
    const double target = have_last_ ? last_ + interval : now;
    if (target > now) {
        SDL_Delay(static_cast<Uint32>((target - now) * 1000.0));
        last_ = target;
    } else {
        last_ = now;
    }
    have_last_ = true;
}

}  // namespace pk::sdl
