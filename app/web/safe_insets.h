// The phone's safe area in the browser: the insets env(safe-area-inset-*) gives the page
// (a notch, rounded corners, the home bar), which web/index.html measures, handed to the
// engine in its screen pixels at the start and again whenever the page says they changed.
#pragma once

#include "engine/engine_host.h"

namespace pk::web {

// Gives `engine` the page's insets now and after every change the page reports.
void follow_safe_insets(EngineHost& engine);

}  // namespace pk::web
