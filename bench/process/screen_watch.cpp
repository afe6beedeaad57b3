// Starts a program on the X display and watches what reaches its window, from the X server's
// damage reports: the pixels on screen, whatever the program says of itself. Writes to OUT
// "pid N" first, then "frame MS PIXELS SHOWN" for every drawing that reached the window
// (reports less than 3 ms apart count as one), in milliseconds since the program was started;
// SHOWN is 1 once the middle of the window differs from what it held when it was mapped
// (until then the window is only being made: mapped, given its GL context). Runs until the program
// ends or it is told to stop (SIGTERM), which stops the program too. usage: screen-watch OUT --
// PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

volatile std::sig_atomic_t stop = 0;
void on_signal(int) {
    stop = 1;
}

// A window that goes while it is read (the program ends) is no reason to stop watching.
int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

double now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: screen-watch OUT -- PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "screen-watch: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignore_error);
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        std::fprintf(stderr, "screen-watch: the X server has no DAMAGE extension\n");
        return 1;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    // Every window that maps on the screen from now on is the program's.
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    std::signal(SIGTERM, on_signal);
    std::signal(SIGINT, on_signal);
    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        std::perror(argv[3]);
        _exit(127);
    }
    std::fprintf(out, "pid %d\n", static_cast<int>(child));
    std::fflush(out);

    const int fd = ConnectionNumber(display);
    double frame_at = -1;
    long long frame_pixels = 0;
    std::vector<Damage> damages;
    Window watched = 0;
    bool shown = false;
    long empty = -1;  // the middle of the window when it first reported damage
    // Whether the middle of the window holds a picture yet.
    auto showing = [&] {
        if (shown || !watched) return shown;
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display, watched, &a) || a.map_state != IsViewable) return false;
        XImage* image =
            XGetImage(display, watched, a.width / 2, a.height / 2, 1, 1, AllPlanes, ZPixmap);
        if (!image) return false;
        const long pixel = static_cast<long>(XGetPixel(image, 0, 0) & 0xFFFFFFu);
        if (empty < 0) empty = pixel;
        shown = pixel != empty;
        XDestroyImage(image);
        return shown;
    };
    auto flush_frame = [&] {
        if (frame_at < 0) return;
        std::fprintf(out, "frame %.1f %lld %d\n", frame_at - start, frame_pixels,
                     showing() ? 1 : 0);
        std::fflush(out);
        frame_at = -1;
        frame_pixels = 0;
    };
    while (!stop) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) break;
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect) {
                damages.push_back(
                    XDamageCreate(display, e.xmap.window, XDamageReportRawRectangles));
                watched = e.xmap.window;
            } else if (e.type == damage_event + XDamageNotify) {
                const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
                const double t = now_ms();
                if (frame_at >= 0 && t - frame_at > 3) flush_frame();
                if (frame_at < 0) frame_at = t;
                frame_pixels += static_cast<long long>(d.area.width) * d.area.height;
            }
        }
        if (frame_at >= 0 && now_ms() - frame_at > 3) flush_frame();
        fd_set read_set;
        FD_ZERO(&read_set);
        FD_SET(fd, &read_set);
        timeval wait{0, 1000};
        select(fd + 1, &read_set, nullptr, nullptr, &wait);
    }
    flush_frame();
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::fclose(out);
    XCloseDisplay(display);
    return 0;
}
