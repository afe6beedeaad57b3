// The start-up step that switches the platform's usage statistics off before any scene
// exists, so nothing about a child's play is collected.
#pragma once

namespace pk {
class Engine;
}

namespace pk::shell {

class AnalyticsDisabler {
public:
    AnalyticsDisabler() = delete;
    static void Run(Engine& engine);
};

}  // namespace pk::shell
