// Start-up scene timer: marks the application opened and goes to the map once the intro
// has played for seven and a half seconds.
#include "shell/splash_scene_script.h"

#include "engine/engine.h"
#include "shell/general.h"

namespace pk::shell {

namespace {
constexpr double kIntroSeconds = 7.5;
}

const TypeInfo& SplashSceneScript::describe() {
    static const TypeInfo info = pk::describe<SplashSceneScript>("SplashSceneScript").build();
    return info;
}

void SplashSceneScript::on_start() {
    General::AppOpened = true;
    engine().expect_scene("MainScene", kIntroSeconds);
    start_routine(NewScene());
}

Routine SplashSceneScript::NewScene() {
    co_await wait_seconds(kIntroSeconds);
    engine().load_scene("MainScene");
}

}  // namespace pk::shell
