// Registers every component type of shell/.
#include "shell/register.h"

#include "shell/game_catalogue.h"
#include "shell/music_script.h"
#include "shell/splash_scene_script.h"

namespace pk::shell {

void register_components(ComponentRegistry& registry) {
    registry.add(GameCatalogue::describe());
    registry.add(MusicScript::describe());
    registry.add(SplashSceneScript::describe());
}

}  // namespace pk::shell
