// Which links the parents' pages may hand to the platform. Everything else is refused, so
// a bad scene value can never open a file, run script or launch an arbitrary app.
#include "engine/url_opener.h"

#include <string_view>

#include "engine/ascii_case.h"

namespace pk {

bool url_allowed(const std::string& url) {
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) {
            return false;
        }
    }
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon + 1 == url.size()) {
        return false;
    }
    const std::string scheme = lower_ascii(std::string_view(url).substr(0, colon));
    for (std::string_view allowed : {"mailto", "market", "amzn", "https"}) {
        if (scheme == allowed) {
            return true;
        }
    }
    return false;
}

}  // namespace pk
