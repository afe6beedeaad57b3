// The usage-statistics switchboard: switch names, the platform's defaults and the switches
// kept on the device.
#include "engine/usage_stats.h"

namespace pk {

// Stores only the switches that were explicitly set, so reading any other one falls back to its
// default.
const char* usage_switch_name(UsageSwitch s) {
    switch (s) {
        case UsageSwitch::Collection:
            return "collection";
        case UsageSwitch::DeviceStatistics:
            return "device_statistics";
        case UsageSwitch::StartupInitialisation:
            return "startup_initialisation";
        case UsageSwitch::LimitedUserTracking:
            return "limited_user_tracking";
        case UsageSwitch::PerformanceReporting:
            return "performance_reporting";
    }
    // Reached only by a value that matches no enumerator.
    return "unknown";
}

bool usage_switch_default(UsageSwitch s) {
    return s != UsageSwitch::LimitedUserTracking;
}

// UsageStats::set_switch calls this before on_switch, so a listener that reads the switch back
// already sees the new value.
void LocalUsageStats::keep_switch(UsageSwitch s, bool on) {
    switches_[s] = on;
}

bool LocalUsageStats::switch_value(UsageSwitch s) const {
    auto it = switches_.find(s);
    // A stored false still counts as set and is not replaced by the default.
    return it == switches_.end() ? usage_switch_default(s) : it->second;
}

std::unique_ptr<UsageStats> make_local_usage_stats() {
    return std::make_unique<LocalUsageStats>();
}

}  // namespace pk
