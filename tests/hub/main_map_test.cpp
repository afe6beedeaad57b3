// The main map on its real scene file: the opening animation of the first visit, the game
// launch and its 1.5 s, the music choice, and the tappable scenery (pool, duck, park, clock).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation_player.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/particles.h"
#include "engine/pointer.h"
#include "engine/sprite.h"
#include "shell/game_catalogue.h"
#include "tests/hub/map_support.h"

namespace pk::hub {
namespace {

using shell::General;
using testing::kStandIns;
using testing::MapRun;
using testing::MapRunOptions;

constexpr const char* kMapMusic = "music/map_music";
constexpr const char* kGameMusic = "music/game_music";

float scale_x(MapRun& run, const std::string& name) {
    return run.obj(name).local_scale().x;
}

SoundPlayer& player_of(MapRun& run, const std::string& name) {
    return run.obj(name).get<SoundPlayer>();
}

// --- The opening animation ---------------------------------------------------------------

// Button n stands at scale 1 until n x 0.2 s after the map starts, then grows linearly to 50
// in 0.3 s. Checked at every frame for every button given, against that formula.
void expect_opening(MapRun& run, const std::vector<int>& buttons) {
    while (run.engine->time() < 3.6) {
        const double t = run.engine->time();
        for (int n : buttons) {
            const double f = std::clamp((t - n * 0.2) / 0.3, 0.0, 1.0);
            const Vec3 s = run.obj("Game_" + std::to_string(n)).local_scale();
            ASSERT_NEAR(s.x, 1 + 49 * f, 1e-3) << "Game_" << n << " at " << t;
            ASSERT_NEAR(s.y, 1 + 49 * f, 1e-3) << "Game_" << n << " at " << t;
        }
        run.driver->step_frames(1);
    }
}

std::vector<int> numbers(int from, int to) {
    std::vector<int> out;
    for (int n = from; n <= to; ++n) out.push_back(n);
    return out;
}

TEST(OpeningAnimation, ButtonsPopInOneByOneOnTheFirstVisitOnly) {
    MapRun run;
    General::AppOpened = true;
    run.enter("MainScene");
    EXPECT_FALSE(General::AppOpened);
    expect_opening(run, numbers(1, 16));
    // Beyond 16 the buttons are not part of it: they stood at their laid-out scale all along.
    for (const shell::GameEntry& game : shell::game_catalogue(*run.engine)) {
        if (game.number <= 16) continue;
        EXPECT_FLOAT_EQ(scale_x(run, shell::game_button(game.number)), 50) << game.number;
    }

    // Back from a game: everything stands at rest at once.
    run.enter("MainScene");
    auto expect_at_rest = [&] {
        for (const shell::GameEntry& game : shell::game_catalogue(*run.engine))
            EXPECT_FLOAT_EQ(scale_x(run, shell::game_button(game.number)), 50) << game.number;
    };
    expect_at_rest();
    run.wait(1.0);
    expect_at_rest();
}

TEST(OpeningAnimation, MissingButtonsKeepTheOthersDelays) {
    MapRun run;
    General::AppOpened = true;
    ASSERT_TRUE(run.engine->load_scene_now("MainScene"));
    // Take buttons 1 to 4 away before the map starts.
    for (int n = 1; n <= 4; ++n) run.engine->destroy(run.obj("Game_" + std::to_string(n)));
    run.driver->step_frames(1);
    ASSERT_FALSE(run.exists("Game_1"));
    expect_opening(run, numbers(5, 16));
    EXPECT_TRUE(run.faults().empty());
}

TEST(OpeningAnimation, WithoutAFreshStartNothingPops) {
    MapRun run;
    General::AppOpened = false;
    run.enter("MainScene");
    run.wait(0.5);
    EXPECT_FLOAT_EQ(scale_x(run, "Game_1"), 50);
    EXPECT_FALSE(run.engine->settings().has_key("RateThisApp"));
}

TEST(MapStart, ResetsTheVisit) {
    MapRun run;
    General::Played = 3;
    General::ParentalControlOn = true;
    run.enter("MainScene");
    EXPECT_EQ(General::Played, 0);
    EXPECT_FALSE(General::ParentalControlOn);
    EXPECT_EQ(run.obj("nav_parental").local_position(), (Vec3{5000, 5000, 5000}));
}

TEST(MapStart, PoolAndDuckBobAndRockForever) {
    MapRun run;
    run.enter("MainScene");
    const float pool_y = run.obj("background_main_pool").local_position().y;
    const float duck_y = run.obj("background_main_duck").local_position().y;
    // A move by 0.1 runs along the object's own axes, so at scale 50 it is 5 units.
    run.until(1.5);
    EXPECT_NEAR(run.obj("background_main_duck").local_position().y - duck_y, -5, 0.05);
    run.until(2.0);
    EXPECT_NEAR(run.obj("background_main_pool").local_position().y - pool_y, 5, 0.05);
    run.until(2.5);
    EXPECT_NEAR(run.obj("background_main_duck").local_rotation(), 5.4, 0.05);
    run.until(3.0);
    EXPECT_NEAR(run.obj("background_main_pool").local_rotation(), 7.2, 0.05);
    EXPECT_NEAR(run.obj("background_main_duck").local_position().y - duck_y, 0, 0.05);
    run.until(4.0);
    EXPECT_NEAR(run.obj("background_main_pool").local_position().y - pool_y, 0, 0.05);
    run.until(6.0);
    EXPECT_NEAR(run.obj("background_main_pool").local_position().y - pool_y, 5, 0.05);
    EXPECT_NEAR(run.obj("background_main_pool").local_rotation(), 0, 0.05);
}

// --- Launch ------------------------------------------------------------------------------

TEST(Launch, FeedbackFadeAndTheSceneOneAndAHalfSecondsLater) {
    MapRun run;
    run.enter("MainScene");
    run.wait(0.5);
    const double pressed = run.engine->time() + app::HeadlessDriver::kFrame;  // the press frame
    const Vec3 button = run.obj("Game_3").local_position();
    run.tap("Game_3");

    EXPECT_EQ(run.sound_starts("sounds/fx_magic_5").size(), 1u);
    // A star burst under the canvas where the button is, at half size.
    SceneObject* star = nullptr;
    for (SceneObject* c : run.obj("Canvas").children())
        if (c->alive() && c->name() == "PrefabStarFx") star = c;
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->local_position(), button);
    EXPECT_EQ(star->local_scale(), (Vec3{0.5f, 0.5f, 0.5f}));
    // The fader covers the screen and fades in over 1 s.
    EXPECT_EQ(run.obj("transition").local_position(), (Vec3{0, 0, 0}));
    const Sprite& fader = run.obj("transition").get<Sprite>();
    EXPECT_LT(fader.colour.a, 0.1f);
    run.until(pressed + 0.12);
    EXPECT_FLOAT_EQ(scale_x(run, "Game_3"), 35);
    run.until(pressed + 1.05);
    EXPECT_FLOAT_EQ(run.obj("transition").get<Sprite>().colour.a, 1);

    // Taps during the wait change nothing about when the load comes: the button that is
    // launching takes no second press, and the map behind the veil none either.
    run.until(pressed + 1.2);
    run.tap("Game_3");
    run.tap("Game_3");
    run.until(pressed + 1.45);
    EXPECT_EQ(run.sound_starts("sounds/fx_magic_5").size(), 1u);
    EXPECT_EQ(run.engine->active_scene(), "MainScene");
    EXPECT_TRUE(run.sound_starts(kGameMusic).empty());
    run.until(pressed + 1.55);
    EXPECT_EQ(run.engine->active_scene(), "Game_3_Scene");
    ASSERT_EQ(run.sound_starts(kGameMusic).size(), 1u);
    EXPECT_NEAR(run.sound_starts(kGameMusic)[0], pressed + 1.5, 0.02);
    EXPECT_EQ(run.scenes_loaded(), (std::vector<std::string>{"MainScene", "Game_3_Scene"}));
    // The game music goes on into the game: its object survived the load.
    EXPECT_TRUE(player_of(run, "Ping_Pong_Purple_Planet_Music").is_playing());
    EXPECT_TRUE(run.faults().empty()) << run.faults()[0];
}

struct LaunchRow {
    const char* button;
    const char* scene;
    bool second_page;
};

TEST(Launch, EachButtonOpensItsOwnScene) {
    for (const LaunchRow& row : {LaunchRow{"PlayRoom", "PlayRoom_Scene", true},
                                 LaunchRow{"Game_10", "Game_10_Scene", false},
                                 LaunchRow{"Game_3", "Game_3_Scene", false}}) {
        SCOPED_TRACE(row.button);
        MapRun run;
        run.enter("MainScene");
        if (row.second_page) {
            run.tap("nav_next_map");
            run.wait(0.8);
        }
        run.tap(row.button);
        run.wait(1.6);
        EXPECT_EQ(run.engine->active_scene(), row.scene);
    }
}

// The map as seen and heard once a launch has been given back: the fader parked where it
// was laid out, the button at its size, the map tune and never the game tune.
void expect_map_given_back(MapRun& run, const std::string& button, float laid_out_alpha) {
    EXPECT_EQ(run.engine->active_scene(), "MainScene");
    EXPECT_EQ(run.obj("transition").local_position(), (Vec3{0, -5000, 0}));
    EXPECT_FLOAT_EQ(run.obj("transition").get<Sprite>().colour.a, laid_out_alpha);
    EXPECT_NEAR(run.obj(button).local_scale().x, 50, 1e-3);
    EXPECT_TRUE(run.sound_starts(kGameMusic).empty()) << "the game tune played over the map";
    EXPECT_FALSE(player_of(run, "Ping_Pong_Purple_Planet_Music").is_playing());
    EXPECT_TRUE(player_of(run, "Animal_Magic_Purple_Planet_Music").is_playing());
}

TEST(Launch, ASceneThatDoesNotExistIsAFaultAndTheMapGoesOn) {
    MapRun run;
    run.enter("MainScene");
    const float laid_out_alpha = run.obj("transition").get<Sprite>().colour.a;
    run.obj("Game_7").set_name("Game_77");
    run.tap("Game_77");
    run.wait(1.6);
    EXPECT_TRUE(run.sound_starts(kGameMusic).empty());
    EXPECT_EQ(run.engine->active_scene(), "MainScene");
    ASSERT_EQ(run.faults().size(), 1u);
    EXPECT_NE(run.faults()[0].find("Game_77_Scene"), std::string::npos);
    // The map still answers, and is seen and heard again: the fader goes back to its place,
    // the button to its size, the game tune stops and the map tune plays.
    run.tap("background_main_park_slide");
    EXPECT_EQ(run.obj("BearAnimation").get<AnimationPlayer>().current_state(),
              "character_main_slide");
    run.wait(0.6);
    EXPECT_EQ(run.obj("transition").local_position(), (Vec3{0, -5000, 0}));
    EXPECT_NEAR(run.obj("Game_77").local_scale().x, 50, 1e-3);
    EXPECT_FALSE(player_of(run, "Ping_Pong_Purple_Planet_Music").is_playing());
    EXPECT_TRUE(player_of(run, "Animal_Magic_Purple_Planet_Music").is_playing());
    expect_map_given_back(run, "Game_77", laid_out_alpha);
    // A second launch of an existing game fades the screen in again.
    EXPECT_GT(laid_out_alpha, 0.5f);
    run.tap("Game_2");
    run.wait(1.0);
    EXPECT_NEAR(run.obj("transition").get<Sprite>().colour.a, laid_out_alpha, 0.02);
}

// A second press in the middle of the fade used to take the covering fader's place for its
// home, so the map given back stayed veiled for good.
TEST(Launch, PressesDuringALaunchThatCannotLoadStillGiveTheMapBackWhole) {
    MapRun run;
    run.enter("MainScene");
    const float laid_out_alpha = run.obj("transition").get<Sprite>().colour.a;
    run.obj("Game_7").set_name("Game_77");
    run.tap("Game_77");
    run.wait(0.5);
    run.tap("Game_77");
    run.wait(0.6);
    run.tap("Game_77");
    run.wait(2.0);
    EXPECT_EQ(run.sound_starts("sounds/fx_magic_5").size(), 1u);
    expect_map_given_back(run, "Game_77", laid_out_alpha);
    // Given back, the button launches again.
    run.tap("Game_77");
    EXPECT_EQ(run.sound_starts("sounds/fx_magic_5").size(), 2u);
    EXPECT_EQ(run.obj("transition").local_position(), (Vec3{0, 0, 0}));
}

// A game whose file is there but refused (here: a component the engine does not know) is
// reported with its file and line, and the map comes back as for a missing one.
TEST(Launch, ASceneFileThatIsRefusedGivesTheMapBackLikeAMissingOne) {
    MapRunOptions options;
    options.front = kStandIns / "refused";
    MapRun run(options);
    run.enter("MainScene");
    const float laid_out_alpha = run.obj("transition").get<Sprite>().colour.a;
    run.tap("Game_4");
    run.wait(2.0);
    expect_map_given_back(run, "Game_4", laid_out_alpha);
    ASSERT_EQ(run.faults().size(), 1u);
    EXPECT_NE(run.faults()[0].find("Game_4_Scene.json:"), std::string::npos) << run.faults()[0];
    EXPECT_NE(run.faults()[0].find("NoSuchComponent"), std::string::npos) << run.faults()[0];
}

// --- Music -------------------------------------------------------------------------------

TEST(Music, TheMapStartsItsMusicAndStopsTheGameMusic) {
    MapRun run;
    run.enter("MainScene");
    EXPECT_TRUE(player_of(run, "Animal_Magic_Purple_Planet_Music").is_playing());
    EXPECT_EQ(run.sound_starts(kMapMusic).size(), 1u);  // once, not once per button
    player_of(run, "Ping_Pong_Purple_Planet_Music").play();
    run.enter("MainScene");
    EXPECT_FALSE(player_of(run, "Ping_Pong_Purple_Planet_Music").is_playing());
    EXPECT_TRUE(player_of(run, "Animal_Magic_Purple_Planet_Music").is_playing());
}

TEST(Music, SwitchedOffNeitherTuneStartsAndTheGameMusicIsStillStopped) {
    MapRun run;
    run.enter("MainScene");
    player_of(run, "Ping_Pong_Purple_Planet_Music").play();
    General::isMusicPlaying = false;
    const std::size_t map_starts = run.sound_starts(kMapMusic).size();
    const std::size_t game_starts = run.sound_starts(kGameMusic).size();
    run.enter("MainScene");
    EXPECT_FALSE(player_of(run, "Ping_Pong_Purple_Planet_Music").is_playing());
    EXPECT_FALSE(player_of(run, "Animal_Magic_Purple_Planet_Music").is_playing());
    run.tap("Game_3");
    run.wait(1.6);
    EXPECT_EQ(run.engine->active_scene(), "Game_3_Scene");
    EXPECT_EQ(run.sound_starts(kMapMusic).size(), map_starts);
    EXPECT_EQ(run.sound_starts(kGameMusic).size(), game_starts);
}

// --- Scenery -----------------------------------------------------------------------------

TEST(Scenery, DuckAndPoolPlayButNeverLeaveTheMap) {
    MapRun run;
    run.enter("MainScene");
    run.tap("nav_next_map");
    run.wait(0.8);
    const Vec3 duck_rest = run.obj("background_main_duck").local_scale();
    run.tap("background_main_duck");
    EXPECT_LT(scale_x(run, "background_main_duck"), duck_rest.x);
    EXPECT_EQ(run.sound_starts("sounds/fx_squeeze_toy").size(), 1u);
    run.wait(0.15);
    EXPECT_EQ(run.obj("background_main_duck").local_scale(), duck_rest);

    run.tap("background_main_pool");
    EXPECT_EQ(run.sound_starts("sounds/fx_pop_3").size(), 1u);
    EXPECT_TRUE(run.obj("background_main_pool").child(std::size_t{0})->get<Particles>().alive());
    run.wait(2.0);
    EXPECT_EQ(run.engine->active_scene(), "MainScene");
    EXPECT_EQ(run.scenes_loaded().size(), 1u);
    EXPECT_EQ(run.obj("transition").local_position().y, -5000);
    EXPECT_TRUE(run.sound_starts("sounds/fx_magic_5").empty());
}

struct ParkRow {
    const char* attraction;
    const char* bear_state;
    bool second_page;
};

TEST(Scenery, EachParkAttractionSendsTheBearToPlay) {
    MapRun run;
    run.enter("MainScene");
    const ParkRow rows[] = {{"background_main_park_sandbox", "character_main_sandbox", false},
                            {"background_main_park_slide", "character_main_slide", false},
                            {"background_main_park_wheel", "character_main_wheel", false},
                            {"background_main_park_truck", "character_main_truck", true},
                            {"background_main_park_seesaw", "character_main_seesaw", true}};
    std::size_t pings = 0;
    bool on_second_page = false;
    for (const ParkRow& row : rows) {
        if (row.second_page && !on_second_page) {
            run.tap("nav_next_map");
            run.wait(0.8);
            on_second_page = true;
        }
        run.tap(row.attraction);
        EXPECT_EQ(run.sound_starts("sounds/fx_ping").size(), ++pings) << row.attraction;
        EXPECT_EQ(run.obj("BearAnimation").get<AnimationPlayer>().current_state(), row.bear_state);
    }
    // An attraction the table does not know only pings.
    run.wait(3.0);
    run.obj("background_main_park_truck").set_name("background_main_park_kite");
    run.tap("background_main_park_kite");
    EXPECT_EQ(run.sound_starts("sounds/fx_ping").size(), ++pings);
    EXPECT_EQ(run.obj("BearAnimation").get<AnimationPlayer>().current_state(), "character_idle");
}

TEST(Scenery, TheClockRingsOnceAndCannotBeRestartedWhileRinging) {
    MapRun run;
    run.enter("MainScene");
    run.tap("nav_next_map");
    run.wait(0.8);
    AnimationPlayer& clock = run.obj("clock_shapes").get<AnimationPlayer>();
    EXPECT_EQ(clock.current_state(), "clock_idle");
    run.tap("clock_shapes");
    EXPECT_EQ(clock.current_state(), "clock_animation");
    ASSERT_EQ(run.sound_starts("sounds/fx_clock_long").size(), 1u);
    EXPECT_NEAR(run.events("sound_started").back()["volume"].get<double>(), 0.3, 1e-6);
    run.wait(1.0);
    run.tap("clock_shapes");
    EXPECT_EQ(run.sound_starts("sounds/fx_clock_long").size(), 1u);
    // Once it has rung out, a tap rings it again.
    run.wait(2.5);
    EXPECT_EQ(clock.current_state(), "clock_idle");
    run.tap("clock_shapes");
    EXPECT_EQ(run.sound_starts("sounds/fx_clock_long").size(), 2u);
}

TEST(Scenery, AGenericObjectWithAnotherNameDoesNothing) {
    MapRun run;
    run.enter("MainScene");
    run.tap("nav_next_map");
    run.wait(0.8);
    run.obj("clock_shapes").set_name("clock_other");
    run.tap("clock_other");
    EXPECT_EQ(run.obj("clock_other").get<AnimationPlayer>().current_state(), "clock_idle");
    EXPECT_TRUE(run.sound_starts("sounds/fx_clock_long").empty());
}

}  // namespace
}  // namespace pk::hub

namespace pk::hub {
namespace {

// --- Wide screens ------------------------------------------------------------------------

bool inside(const SceneObject* o, const SceneObject& root) {
    while (o && o != &root) o = o->parent();
    return o != nullptr;
}

// The object whose picture is drawn on top at a screen point.
const SceneObject* drawn_on_top(EngineHost& e, Vec2 at) {
    const Camera* camera = e.drawing_camera();
    const Vec3 w = camera->screen_to_world({at.x, at.y, 0});
    const SceneObject* top = nullptr;
    for (const DrawItem& item : e.draw_list().items) {
        const Vec3 local = item.transform.inverse().apply({w.x, w.y, 0});
        if (std::abs(local.x) <= item.size.x / 2 && std::abs(local.y) <= item.size.y / 2)
            top = e.world().get(item.object);
    }
    return top;
}

// A screen wider than the pages stand apart (21:9 shows 1873 units, the pages are 1200 apart)
// shows only the page in front: what of the other page comes into view lies under the side
// bushes, which also take any press there.
TEST(WideMap, TheOtherPageNeverShowsBesideTheOneInFront) {
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "on the second page" : "on the first page");
        MapRun run;
        run.engine->set_screen_size(1920, 820);
        run.enter("MainScene");
        run.wait(3.0);
        if (second) {
            run.tap("nav_next_map");
            run.wait(1.0);
        }
        SceneObject& hidden = run.obj(second ? "Map1" : "Map2");
        int in_view = 0;
        run.engine->world().visit(
            [&](SceneObject& o) {
                if (!inside(&o, hidden) || &o == &hidden || !o.find<Collider>()) return;
                const Vec2 at = *run.engine->screen_point_of(o);
                if (at.x < 0 || at.x >= 1920) return;
                ++in_view;
                const SceneObject* top = drawn_on_top(*run.engine, at);
                EXPECT_FALSE(inside(top, hidden)) << o.name() << " shows";
                EXPECT_FALSE(inside(Pointer::hit_test(*run.engine, at).get(), hidden))
                    << o.name() << " takes a press";
            },
            true);
        EXPECT_GT(in_view, 0) << "nothing of the other page stands within the screen's width";
    }
}

}  // namespace
}  // namespace pk::hub
