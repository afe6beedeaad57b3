// The tally row's entrance: picture n grows in and pops 0.3 s after picture n - 1.
#include "games/other/hideseek_template/hideseek_template_main_script.h"

#include "engine/engine.h"
#include "shell/effects.h"
#include "shell/general.h"

namespace pk::games {

// Resets the shared count, then schedules all four tally entrances in the same step; the growing
// delay spaces them out, not the order of the calls.
const TypeInfo& HideSeek_Template_Main_Script::describe() {
    static const TypeInfo info =
        pk::describe<HideSeek_Template_Main_Script>("HideSeek_Template_Main_Script")
            .method("AddNewCharacter", &HideSeek_Template_Main_Script::AddNewCharacter)
            .build();
    return info;
}

void HideSeek_Template_Main_Script::on_start() {
    shell::General::Played = 0;
    for (int n = 1; n <= 4; ++n) AddNewCharacter(n);
}

void HideSeek_Template_Main_Script::AddNewCharacter(int position) {
    SceneObject& tally = *engine().find("found_dino_" + std::to_string(position));
    // Even the first picture waits: positions 1 to 4 get delays of 0.3, 0.6, 0.9 and 1.2 s.
    shell::pop_back_in(tally, 0.3f * static_cast<float>(position), "sounds/fx_pop_1");
}

}  // namespace pk::games
