// The shared state as named values for the headless dump, and the start-up step.
#include "shell/game_state.h"

#include "shell/analytics_disabler.h"
#include "shell/general.h"
#include "shell/parents_choices.h"

namespace pk::shell {

void before_first_scene(Engine& engine) {
    AnalyticsDisabler::Run(engine);
    apply_parents_choices(engine);
}

std::vector<std::pair<std::string, FieldValue>> shared_state() {
    return General::public_fields();
}

void reset_shared_state() {
    General::reset();
}

}  // namespace pk::shell
