// Links on a desktop go to SDL_OpenURL: the desktop's default browser for https:, its mail
// program for mailto:. A store link (market:, amzn:) has no taker on most desktops; where SDL
// can tell, the engine logs it and the page goes on.
#include <SDL2/SDL.h>

#include "app/sdl/platform_url_opener.h"

namespace pk::sdl {

namespace {

class DesktopUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url, std::string& error) override {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        error = SDL_GetError();
        return false;
    }
};

}  // namespace

std::unique_ptr<UrlOpener> make_platform_url_opener() {
    return std::make_unique<DesktopUrlOpener>();
}

}  // namespace pk::sdl
