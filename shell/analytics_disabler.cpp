// Usage statistics off at start-up: every collecting switch off, and limited tracking on,
// the one switch that protects by being on.
#include "shell/analytics_disabler.h"

#include "engine/engine.h"

namespace pk::shell {

void AnalyticsDisabler::Run(Engine& engine) {
    UsageStats& usage = engine.usage();
    usage.set_switch(UsageSwitch::Collection, false);
    usage.set_switch(UsageSwitch::DeviceStatistics, false);
    usage.set_switch(UsageSwitch::StartupInitialisation, false);
    // Limited tracking is the one switch that protects by being on.
    usage.set_switch(UsageSwitch::LimitedUserTracking, true);
    usage.set_switch(UsageSwitch::PerformanceReporting, false);
}

}  // namespace pk::shell
