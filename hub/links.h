// The addresses behind the parents' pages. Hosts and addresses are build settings (CMake
// cache values with placeholders that a publisher replaces); schemes and paths are fixed.
#pragma once

#include <string>

namespace pk::hub {

inline constexpr const char* kOwnPackageId = "com.marwick.pipkinplay";

struct Links {
    static std::string support_email();
    static std::string maker_site();  // privacy and terms pages live here
    static std::string web_store();   // host of the web store pages
    static std::string facebook_page();
    static std::string twitter_page();

    static std::string privacy_page() { return maker_site() + "/privacy.aspx"; }
    static std::string terms_page() { return maker_site() + "/terms.aspx"; }
    static std::string web_store_page(const std::string& package_id) {
        return web_store() + "/store/apps/details?id=" + package_id;
    }
    // The store app's page: Amazon's on an Amazon device, the Android store's elsewhere.
    static std::string store_page(const std::string& package_id, bool amazon_device) {
        return (amazon_device ? "amzn://apps/android?p=" : "market://details?id=") + package_id;
    }
};

// True when the device's model name starts with "amazon" in any letter case.
bool is_amazon_device(const std::string& device_model);

}  // namespace pk::hub
