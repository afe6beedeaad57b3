// Links in the browser build: an https: page opens in a new tab, cut off from this one
// (no opener), so the game stays where it was; mailto: and the store links go to the
// program the browser hands them to, and the page stays. The link reaches the page as a
// string argument, never as script text.
#include <emscripten.h>

#include "app/sdl/platform_url_opener.h"

namespace pk::sdl {

namespace {

// 1 when the browser took the link, 0 when it blocked the new tab.
// The body is JavaScript, which the C++ formatter would break (=== and regular expressions).
// clang-format off
EM_JS(int, js_open_link, (const char* url), {
    const link = UTF8ToString(url);
    if (/^https:/i.test(link)) {
        const tab = window.open(link, '_blank');
        if (!tab) return 0;
        tab.opener = null;
        return 1;
    }
    window.location.assign(link);
    return 1;
});
// clang-format on

class WebUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url, std::string& error) override {
        if (js_open_link(url.c_str())) return true;
        error = "the browser blocked the new tab";
        return false;
    }
};

}  // namespace

std::unique_ptr<UrlOpener> make_platform_url_opener() {
    return std::make_unique<WebUrlOpener>();
}

}  // namespace pk::sdl
