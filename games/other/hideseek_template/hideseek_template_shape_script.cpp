// The found step of a dinosaur: collider off first, so it is found once; it comes out in
// full colour in front of what it hid behind, its tally picture dims, and the find earns what
// every find earns.
#include "games/other/hideseek_template/hideseek_template_shape_script.h"

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "games/other/common/find_reward.h"
#include "shell/effects.h"

namespace pk::games {

const TypeInfo& HideSeek_Template_Shape_Script::describe() {
    static const TypeInfo info =
        pk::describe<HideSeek_Template_Shape_Script>("HideSeek_Template_Shape_Script")
            .field("FoundSortingOrder", &HideSeek_Template_Shape_Script::FoundSortingOrder)
            .build();
    return info;
}

std::string tally_name_of(const std::string& name) {
    static const std::string from = "find", to = "found";
    std::string out;
    std::size_t at = 0;
    for (std::size_t hit = name.find(from); hit != std::string::npos; hit = name.find(from, at)) {
        out.append(name, at, hit - at).append(to);
        at = hit + from.size();
    }
    return out.append(name, at, std::string::npos);
}

void HideSeek_Template_Shape_Script::on_start() {
    SoundPlayer& chime = add_idle_player(object(), "sounds/fx_magic_1");
    audio = ref_as(&chime);
}

void HideSeek_Template_Shape_Script::on_press() {
    object().get<BoxCollider>().enabled = false;
    Sprite& sprite = object().get<Sprite>();
    sprite.colour = {1, 1, 1, 1};
    sprite.order = FoundSortingOrder;
    shell::pop_back_in(object());
    engine().find(tally_name_of(object().name()))->get<Sprite>().colour = {1, 1, 1, 0.3f};
    reward_find(object(), *audio);
}

}  // namespace pk::games
