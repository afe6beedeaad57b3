// The usage-statistics switchboard. Nothing ever leaves the device: the real service keeps
// the switches and drops events; the recording one keeps every call for tests.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pk {

enum class UsageSwitch {
    Collection,
    DeviceStatistics,
    StartupInitialisation,
    LimitedUserTracking,
    PerformanceReporting
};

// "collection", "device_statistics", "startup_initialisation", "limited_user_tracking",
// "performance_reporting": the names the trace and the logs use.
const char* usage_switch_name(UsageSwitch s);

// A switch nobody has set reads as the platform's default: everything on except limited
// user tracking. So a start-up that forgets to switch statistics off is visible.
bool usage_switch_default(UsageSwitch s);

struct UsageEvent {
    std::string name;
    std::map<std::string, float> values;
};

class UsageStats {
public:
    virtual ~UsageStats() = default;
    void set_switch(UsageSwitch s, bool on) {
        keep_switch(s, on);
        if (on_switch) on_switch(s, on);
    }
    virtual bool switch_value(UsageSwitch s) const = 0;
    void report(const UsageEvent& event) {
        keep_event(event);
        if (on_event) on_event(event);
    }
    // The engine traces every switch and event through these.
    std::function<void(UsageSwitch, bool)> on_switch;
    std::function<void(const UsageEvent&)> on_event;

protected:
    virtual void keep_switch(UsageSwitch s, bool on) = 0;
    virtual void keep_event(const UsageEvent& event) = 0;
};

// Keeps the switches; events are accepted and discarded.
class LocalUsageStats : public UsageStats {
public:
    bool switch_value(UsageSwitch s) const override;

protected:
    void keep_switch(UsageSwitch s, bool on) override;
    void keep_event(const UsageEvent&) override {}

private:
    std::map<UsageSwitch, bool> switches_;
};

std::unique_ptr<UsageStats> make_local_usage_stats();

// Keeps the switches and every event, also those reported with collection off.
class RecordingUsageStats : public LocalUsageStats {
public:
    std::vector<UsageEvent> events;

protected:
    void keep_event(const UsageEvent& event) override { events.push_back(event); }
};

}  // namespace pk
