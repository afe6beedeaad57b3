// The found step of a find scene's thing: its box collider goes off first, so the find
// happens once; the ghosting and the reward follow.
#include "games/other/find_template/find_template_shape_script.h"

#include "engine/collider.h"
#include "engine/sprite.h"
#include "games/other/common/find_reward.h"

namespace pk::games {

const TypeInfo& Find_Template_Shape_Script::describe() {
    static const TypeInfo info =
        pk::describe<Find_Template_Shape_Script>("Find_Template_Shape_Script").build();
    return info;
}

void Find_Template_Shape_Script::on_start() {
    SoundPlayer& chime = add_idle_player(object(), "sounds/fx_magic_1");
    audio = ref_as(&chime);
}

void Find_Template_Shape_Script::on_press() {
    object().get<BoxCollider>().enabled = false;
    object().get<Sprite>().colour = {1, 1, 1, 0.3f};
    reward_find(object(), *audio);
}

}  // namespace pk::games
