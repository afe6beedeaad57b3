// Partial presents through GLX_MESA_copy_sub_buffer: the rectangles are copied from the back
// buffer to the window, which the back buffer keeps, since it is never swapped.
#include <SDL2/SDL_syswm.h>

#include <cstring>
#include <string>

#include "app/sdl/partial_present.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace pk::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

using QueryExtensions = const char* (*)(Display*, int);
using CopySubBuffer = void (*)(Display*, XID, int, int, int, int);

// Set by the error handler in place while rectangles are copied.
bool copy_failed = false;
int note_error(Display*, XErrorEvent*) {
    copy_failed = true;
    return 0;
}

class GlxPartialPresent : public PartialPresent {
public:
    GlxPartialPresent(SDL_Renderer* renderer, Display* display, XID window, CopySubBuffer copy)
        : renderer_(renderer), display_(display), window_(window), copy_(copy) {}
    bool show(const std::vector<PixelRect>& rects, int height) override {
        // Our drawing reaches GL first; the copy flushes GL itself.
        SDL_RenderFlush(renderer_);
        // While the window changes size, the driver's back buffer may keep the old size for
        // a while, and a rectangle outside it is an X error, which would end the program:
        // the error is noted instead, and the frame is shown whole.
        copy_failed = false;
        const auto before = XSetErrorHandler(note_error);
        for (const PixelRect& r : rects)
            copy_(display_, window_, r.x0, height - r.y1, r.x1 - r.x0, r.y1 - r.y0);
        XSync(display_, False);
        XSetErrorHandler(before);
        return !copy_failed;
    }

private:
    SDL_Renderer* renderer_;
    Display* display_;
    XID window_;
    CopySubBuffer copy_;
};

bool has_word(const char* list, const char* word) {
    if (!list) return false;
    const std::string all = std::string(" ") + list + " ";
    return all.find(std::string(" ") + word + " ") != std::string::npos;
}

}  // namespace

std::unique_ptr<PartialPresent> PartialPresent::open(SDL_Window* window, SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // SDL's desktop GL renderer draws into the window's own GLX drawable; no other does.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strcmp(info.name, "opengl") != 0)
        return nullptr;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
    auto query =
        reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    Display* display = wm.info.x11.display;
    if (!query || !copy ||
        !has_word(query(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer"))
        return nullptr;
    return std::make_unique<GlxPartialPresent>(renderer, display, wm.info.x11.window, copy);
}
#else
std::unique_ptr<PartialPresent> PartialPresent::open(SDL_Window*, SDL_Renderer*) {
    return nullptr;
}
#endif

}  // namespace pk::sdl
