// The window's close while the window's thread waits for work on other threads: a picture
// being rasterised cannot be stopped halfway, so the game ends at once instead of when the
// work is done. Nothing is lost by it: every setting is on the disk as soon as it is
// written, and every trace line is flushed as it is written. SIGTERM comes the same way, as
// SDL turns it into the same request.
#pragma once

#include <functional>

namespace pk::sdl {

// The frame loop read the request (so it is no longer among the waiting events).
void note_quit_requested();
// On the window's thread: true once the window was asked to close, whether the frame loop
// read the request or it still waits among the events.
bool quit_requested();
// Waits on the window's thread until `done` says so, checking every millisecond; ends the
// game at once when the window is asked to close meanwhile.
void wait_watching_quit(const std::function<bool()>& done);

}  // namespace pk::sdl
