// A scene that a button loads is first shown once its scripts have started: the window never
// presents the scene file's resting layout for a frame. The shape games open on their intro
// shot, which their scripts switch on at start; a frame drawn before showed the whole game
// layout through the game camera for one frame, then jumped to the sky.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/gl_window_suite.h"
#include "app/headless_driver.h"
#include "app/options.h"
#include "app/sdl/game_window.h"
#include "engine/camera.h"
#include "game_run.h"

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

constexpr double kFrame = pk::app::HeadlessDriver::kFrame;

class SceneStart : public pk::testing::GlWindowSuite {
protected:
    void SetUp() override { open_gl_window(640, 400); }
};

bool camera_on(pk::EngineHost& engine, const char* name) {
    pk::ObjectRef o = engine.find(name);
    return o && o->get<pk::Camera>().enabled;
}

TEST_F(SceneStart, AGameFromTheMapIsFirstShownOnItsIntroShot) {
    for (const std::string game : {"2", "3", "4", "5"}) {
        SCOPED_TRACE("Game " + game);
        const std::string scene = "Game_" + game + "_Scene";
        pk::shell::General::reset();
        auto engine = pk::testing::make_game_engine({});
        ASSERT_TRUE(engine->load_scene_now("MainScene"));
        pk::sdl::GameWindow window(*window_, *engine, pk::app::Options{},
                                   [](const std::string&) {});
        for (int i = 0; i < 60; ++i) window.step_once(kFrame);

        std::string why;
        const auto point = pk::app::HeadlessDriver(*engine).finger_point("Game_" + game, why);
        ASSERT_TRUE(point) << why;
        engine->pointer().press(*point);
        window.step_once(kFrame);
        engine->pointer().release();

        bool shown = false;
        for (int i = 0; i < 240 && !shown; ++i) {
            const bool presented = window.step_once(kFrame);
            if (!presented || engine->active_scene() != scene) continue;
            shown = true;
            EXPECT_TRUE(camera_on(*engine, "IntroCamera"))
                << "first frame not through the intro camera";
            EXPECT_FALSE(camera_on(*engine, "Main Camera"))
                << "first frame through the game camera";
        }
        EXPECT_TRUE(shown) << scene << " was never shown";
    }
}

}  // namespace
