// Cameras are switched by their components' enabled flags; both objects stay active so
// that they can be found by name on every round.
#include "games/common/intro_camera.h"

#include "engine/camera.h"
#include "shell/general.h"

namespace pk::games {

namespace {
void use_cameras(Engine& engine, bool intro) {
    engine.find("Main Camera")->get<Camera>().enabled = !intro;
    engine.find("IntroCamera")->get<Camera>().enabled = intro;
}
}  // namespace

bool start_intro_camera(Component& game, float waittime) {
    const bool first_round = shell::General::Played < 1;
    use_cameras(game.engine(), first_round);
    if (first_round) game.invoke("SwitchCameras", waittime);
    return first_round;
}

void switch_to_main_camera(Engine& engine) {
    use_cameras(engine, false);
}

}  // namespace pk::games
