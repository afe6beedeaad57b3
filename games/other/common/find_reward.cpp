// The reward of a find. The count is the finds of this visit (General.Played), so the
// counter's fourth star wins the toy and the panel offers the way to the map.
#include "games/other/common/find_reward.h"

#include "engine/engine.h"
#include "progress/round_end.h"
#include "shell/effects.h"
#include "shell/general.h"

namespace pk::games {

void reward_find(SceneObject& found, SoundPlayer& chime) {
    Engine& engine = found.engine();
    chime.play();
    shell::star_burst_over(found);
    progress::count_round(engine);
    if (shell::General::Played >= 4) progress::show_reward_panel(engine, "MainScene");
}

}  // namespace pk::games
