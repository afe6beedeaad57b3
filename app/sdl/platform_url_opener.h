// The link opener of the builds with a window: on a desktop the default browser or mail
// program (platform_url_opener_desktop.cpp, through SDL_OpenURL), in the browser build a new
// tab or the mail program (app/web/platform_url_opener_web.cpp). Headless runs record links.
#pragma once

#include <memory>

#include "engine/url_opener.h"

namespace pk::sdl {

std::unique_ptr<UrlOpener> make_platform_url_opener();

}  // namespace pk::sdl
