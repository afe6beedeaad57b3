// Link settings from the build, and the device test for the store.
#include "hub/links.h"

#include <string_view>

#include "engine/ascii_case.h"

#ifndef PK_SUPPORT_EMAIL
#error "PK_SUPPORT_EMAIL and the other link settings come from the build (games/CMakeLists.txt)"
#endif

namespace pk::hub {

// Hands out the build's link settings as strings, from which links.h puts its page addresses
// together, and tells an Amazon device by its model name.
std::string Links::support_email() {
    return PK_SUPPORT_EMAIL;
}
std::string Links::maker_site() {
    return PK_MAKER_SITE;
}
std::string Links::web_store() {
    return PK_WEB_STORE;
}
std::string Links::facebook_page() {
    return PK_FACEBOOK_PAGE;
}
std::string Links::twitter_page() {
    return PK_TWITTER_PAGE;
}

bool is_amazon_device(const std::string& device_model) {
    constexpr std::string_view kPrefix = "amazon";
    // The length is tested first, so a shorter name fails at once; "Amazon Fire" is cut to
    // "Amazon" and matches.
    return device_model.size() >= kPrefix.size() &&
           equal_ignoring_ascii_case(std::string_view(device_model).substr(0, kPrefix.size()),
                                     kPrefix);
}

}  // namespace pk::hub
