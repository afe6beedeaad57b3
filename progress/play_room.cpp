// The play room: a toy on its shelf for every game of the catalogue; every toy's won state read
// from the settings store, and the won toys shown one after another, in the order of their
// reward numbers.
#include "progress/play_room.h"

#include <algorithm>

#include "engine/animation_player.h"
#include "engine/engine.h"
#include "engine/sound_player.h"
#include "engine/sprite.h"
#include "shell/character_animation.h"
#include "shell/effects.h"
#include "shell/game_catalogue.h"
#include "shell/general.h"

namespace pk::progress {

using shell::General;

const TypeInfo& PlayRoom_Script::describe() {
    static const TypeInfo info = pk::describe<PlayRoom_Script>("PlayRoom_Script")
                                     .method("BearAnimation", &PlayRoom_Script::BearAnimation)
                                     .build();
    return info;
}

void PlayRoom_Script::on_create() {
    SceneObject& canvas = *engine().find("Canvas");
    for (const shell::GameEntry& game : shell::game_catalogue(engine())) {
        SceneObject& toy = engine().instantiate("Prefab/PrefabPlayRoomToy", &canvas);
        toy.set_name(shell::toy_name(game.number));
        toy.set_local_position({game.shelf.x, game.shelf.y, 0});
        toy.get<Sprite>().picture = shell::toy_picture(std::to_string(game.number));
        for (PressBinding& press : toy.press_bindings())
            press.argument = shell::game_scene(game.number);
    }
}

void PlayRoom_Script::on_start() {
    const auto& games = shell::game_catalogue(engine());
    int last = 0;
    for (const shell::GameEntry& game : games) last = std::max(last, game.number);
    // Entry i for reward number i; entry 0 is read but has no toy.
    General::RewardToyList = std::vector<int>{};
    for (int i = 0; i <= last; ++i) {
        General::RewardToyList->push_back(
            engine().settings().get_int(shell::reward_toy_key(std::to_string(i)), 0));
    }

    for (int n = 1; n <= last; ++n) {
        if ((*General::RewardToyList)[static_cast<std::size_t>(n)] != 1) continue;
        // Only the toys of won games are touched, so only they must be in the room.
        SceneObject& toy = *engine().find(shell::toy_name(n));
        shell::pop_back_in(toy, static_cast<float>(n) * 0.05f);
        toy.get<Sprite>().colour = Colour{1, 1, 1, 1};
        toy.child("question")->set_active(false);
        add_idle_player(toy, "sounds/fx_ping").play_delayed(static_cast<float>(n) * 0.1f + 0.1f);
    }

    engine().find("Bear")->get<AnimationPlayer>().play("character_playroom_start");
    invoke_repeating("BearAnimation", 4, 8);
}

void PlayRoom_Script::BearAnimation() {
    shell::CharacterAnimationScript::RandomAnimationBear(*engine().find("Bear"));
}

const TypeInfo& PlayRoomToy_Script::describe() {
    static const TypeInfo info =
        pk::describe<PlayRoomToy_Script>("PlayRoomToy_Script")
            .method("GoToSceneOnClick", &PlayRoomToy_Script::GoToSceneOnClick)
            .build();
    return info;
}

void PlayRoomToy_Script::GoToSceneOnClick(const std::string& Scene) {
    General::Played = 0;
    engine().load_scene(Scene);
}

}  // namespace pk::progress
