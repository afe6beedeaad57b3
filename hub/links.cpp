// Link settings from the build, and the device test for the store.
#include "hub/links.h"

#include <cctype>

#ifndef PK_SUPPORT_EMAIL
#error "PK_SUPPORT_EMAIL and the other link settings come from the build (games/CMakeLists.txt)"
#endif

namespace pk::hub {

std::string Links::support_email() { return PK_SUPPORT_EMAIL; }
std::string Links::maker_site() { return PK_MAKER_SITE; }
std::string Links::web_store() { return PK_WEB_STORE; }
std::string Links::facebook_page() { return PK_FACEBOOK_PAGE; }
std::string Links::twitter_page() { return PK_TWITTER_PAGE; }

bool is_amazon_device(const std::string& device_model) {
    static const std::string kPrefix = "amazon";
    if (device_model.size() < kPrefix.size()) return false;
    for (std::size_t i = 0; i < kPrefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(device_model[i])) != kPrefix[i]) return false;
    return true;
}

}  // namespace pk::hub
