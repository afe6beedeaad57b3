// The round counter "Played" in a game-less game scene (reward number 7): what each count
// shows, the win at the fourth round, a toy won before, and a scene entered at four.
#include "progress/played_script.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/sprite.h"
#include "tests/progress/progress_support.h"

namespace pk::progress {
namespace {

using shell::General;
using namespace pk::progress::testing;

// Played lives in a static that the scene reads, so these tests set it, either before the scene
// loads or just before UpdateScreen runs, and then read the result back from the children of the
// "Played" object. The accessors look objects up afresh on each call, so they follow a newly
// loaded scene. They dereference what they find, so the game scene must be the current one and the
// child must exist.
class RoundCounter : public ProgressTest {
protected:
    RoundCounter() : ProgressTest(/*stub_destinations=*/true) {}

    SceneObject& counter() { return *engine->find("Played"); }
    SceneObject& child(const std::string& name) { return *counter().child(name); }
    Colour colour_of(const std::string& name) { return child(name).get<Sprite>().colour; }
    // Counts the stars that are lit, not which ones they are. A star must be either opaque white
    // or half-transparent grey; a colour in between, such as one caught during a fade, fails the
    // calling test from in here.
    int lit_stars() {
        int lit = 0;
        for (int i = 1; i <= 4; ++i) {
            const Colour c = colour_of("played_" + std::to_string(i));
            if (c == Colour{1, 1, 1, 1}) {
                ++lit;
            } else {
                EXPECT_EQ(c, (Colour{0.5f, 0.5f, 0.5f, 0.5f})) << "star " << i;
            }
        }
        return lit;
    }
    std::vector<SceneObject*> star_bursts() { return on_canvas("PrefabStarFx"); }
    // UpdateScreen takes no argument and works from General::Played, so the count has to be stored
    // first.
    void update_screen(int played) {
        General::Played = played;
        counter().get<Played_Script>().UpdateScreen();
    }
};

// A count as the game leaves it before UpdateScreen, and what the child sees and hears.
struct CountRow {
    const char* what;
    int played_at_start;  // General.Played when the scene started
    int played;           // General.Played when UpdateScreen runs
    int lit_after;        // stars lit afterwards (always the first ones)
    int chime_at;         // the star that chimes and bursts; 0 for none
    // also means the reward key is stored, the cheer sounds once and the play room opens within
    // six seconds
    bool win;
};

// Each row loads the scene with its starting count, then jumps straight to the row's count without
// playing the rounds between. Stars, sounds and the stored key are checked at once, before another
// frame runs; the scene change and the end of the burst are checked six seconds later.
TEST_F(RoundCounter, UpdateScreenShowsEachCountAsTheTableSays) {
    // The win belongs to exactly four: five and nine light all four stars but neither chime nor
    // store anything. In the last row the count drops from 3 to 1, so three stars stay lit while
    // star 1 chimes and bursts again.
    const CountRow rows[] = {
        {"below zero", 0, -1, 0, 0, false},
        {"zero", 0, 0, 0, 0, false},
        {"first round", 0, 1, 1, 1, false},
        {"second round", 0, 2, 2, 2, false},
        {"third round", 0, 3, 3, 3, false},
        {"fourth round wins", 0, 4, 4, 4, true},
        {"fifth round", 0, 5, 4, 0, false},
        {"far past four", 0, 9, 4, 0, false},
        {"stars are never dimmed", 3, 1, 3, 1, false},
    };
    for (const CountRow& row : rows) {
        SCOPED_TRACE(row.what);
        fresh_run();
        // Set before loading, because the stars lit at the start come from this count.
        General::Played = row.played_at_start;
        ASSERT_TRUE(engine->load_scene_now(kGameScene));
        driver->step_frames(1);
        ASSERT_EQ(lit_stars(), row.played_at_start);

        // Half a second separates the scene's start from the update, so a chime started by the
        // loading itself could not pass for the one expected at `at`.
        driver->wait(0.5f);
        const double at = engine->time();
        update_screen(row.played);

        EXPECT_EQ(lit_stars(), row.lit_after);
        const auto chimes = sounds_started(*engine, "sounds/fx_magic_1");
        const auto bursts = star_bursts();
        if (row.chime_at == 0) {
            EXPECT_TRUE(chimes.empty());
            EXPECT_TRUE(bursts.empty());
        } else {
            EXPECT_EQ(chimes.size(), 1u);
            if (!chimes.empty()) {
                EXPECT_NEAR(chimes[0].t, at, 1e-6);
                // The fallback of -1 makes a chime logged without a volume fail.
                EXPECT_FLOAT_EQ(chimes[0].fields.value("volume", -1.0f), 1.0f);
            }
            // An assertion that stops the test, since the burst is dereferenced below.
            ASSERT_EQ(bursts.size(), 1u);
            const Vec3 star = child("played_" + std::to_string(row.chime_at)).local_position();
            EXPECT_EQ(bursts[0]->local_position(), star);
            EXPECT_EQ(bursts[0]->local_scale(), (Vec3{0.6f, 0.6f, 0.6f}));
            // The burst lands on the star it belongs to, wherever the corner of the screen is.
            const Vec3 burst_world = bursts[0]->position();
            const Vec3 star_world = child("played_" + std::to_string(row.chime_at)).position();
            EXPECT_NEAR(burst_world.x, star_world.x, 1e-3);
            EXPECT_NEAR(burst_world.y, star_world.y, 1e-3);
        }
        // In rows without a win the key must be absent altogether, not merely zero.
        EXPECT_EQ(engine->settings().has_key(kGameKey), row.win);
        EXPECT_EQ(sounds_started(*engine, "sounds/kids").size(), row.win ? 1u : 0u);

        // Longer than the five seconds between a win and the play room, so rows without a win also
        // prove that no late scene change comes.
        driver->wait(6.0f);
        EXPECT_EQ(engine->active_scene(), row.win ? "PlayRoom_Scene" : kGameScene);
        EXPECT_TRUE(star_bursts().empty()) << "a burst removes itself";
        EXPECT_TRUE(faults(*engine).empty()) << faults(*engine).front();
    }
}

TEST_F(RoundCounter, TheFourthRoundWinsTheToyAndOpensThePlayRoomFiveSecondsLater) {
    enter(3);
    driver->wait(1.0f);
    const double at = engine->time();
    // Read before the win, while the square still has its laid-out colour; the fade has to end at
    // this alpha.
    const Colour dim = colour_of("Played_Background_Square");
    update_screen(4);

    // Stored at once, without waiting for an explicit save.
    EXPECT_EQ(engine->settings().get_int(kGameKey, 0), 1);
    EXPECT_TRUE(events(*engine, "settings_saved").empty());
    const auto cheers = sounds_started(*engine, "sounds/kids");
    EXPECT_EQ(cheers.size(), 1u);
    if (!cheers.empty()) {
        EXPECT_NEAR(cheers[0].t, at, 1e-6);
        EXPECT_FLOAT_EQ(cheers[0].fields.value("volume", -1.0f), 0.5f);
    }

    // The dimming square comes over the whole screen and fades in from clear.
    SceneObject& square = child("Played_Background_Square");
    EXPECT_EQ(square.local_position(), (Vec3{0, 0, 0}));
    driver->step_frames(1);
    EXPECT_LT(colour_of("Played_Background_Square").a, 0.05f);
    for (auto [w, h] : {std::pair{1280, 800}, {1024, 768}, {2340, 1080}}) {
        engine->set_screen_size(w, h);
        const Vec2 picture = *engine->resources().picture_size("ui/white");
        const Vec3 scale = square.lossy_scale(), centre = square.position();
        // The canvas is 800 units high with its origin in the middle, so half its width is 400
        // times the aspect ratio: 640 at 1280x800, about 533 at 1024x768 and about 867 at
        // 2340x1080.
        const float half_w = 400.0f * static_cast<float>(w) / static_cast<float>(h);
        EXPECT_LE(centre.x - picture.x * scale.x / 2, -half_w) << w << "x" << h;
        EXPECT_GE(centre.x + picture.x * scale.x / 2, half_w) << w << "x" << h;
        EXPECT_LE(centre.y - picture.y * scale.y / 2, -400.0f);
        EXPECT_GE(centre.y + picture.y * scale.y / 2, 400.0f);
    }
    // The bounds of 640 by 400 checked for the toy further down hold for this shape.
    engine->set_screen_size(1280, 800);

    SceneObject& toy = child("reward_toy");
    EXPECT_EQ(toy.get<Sprite>().picture, "rewards/reward_7");
    run_until(*driver, *engine, at + 0.95);
    EXPECT_EQ(toy.local_scale().x, 0.0f) << "the toy waits a second before it grows";
    run_until(*driver, *engine, at + 1.5);
    // Growth starts at 1 s and is half done at 1.5 s, which makes 60 units a second. The tolerance
    // of 1.5 is therefore 0.025 s, about a frame and a half.
    EXPECT_NEAR(toy.local_scale().x, 30.0f, 1.5f) << "it grows linearly";
    EXPECT_NEAR(colour_of("Played_Background_Square").a, dim.a, 1e-4)
        << "the dimming is complete at 1.5 s";
    run_until(*driver, *engine, at + 3.1);
    EXPECT_EQ(toy.local_scale().x, 60.0f);
    EXPECT_EQ(toy.local_scale().y, 60.0f);
    // The angle is expected as 360, not wrapped to 0, which tells a full turn from no turn at all.
    EXPECT_NEAR(toy.local_rotation(), 360.0f, 1e-3) << "one full turn";
    // The grown toy spins above the dimmed screen and stays inside it.
    EXPECT_GT(toy.get<Sprite>().order, square.get<Sprite>().order);
    const Vec3 toy_at = toy.position();
    EXPECT_LE(std::abs(toy_at.x) + 150.0f, 640.0f);
    EXPECT_LE(std::abs(toy_at.y) + 150.0f, 400.0f);

    // One frame before the five seconds are up the game is still showing, which pins the change to
    // the exact frame.
    run_until(*driver, *engine, at + 5 - 1.0 / 60);
    EXPECT_EQ(engine->active_scene(), kGameScene);
    run_until(*driver, *engine, at + 5);
    EXPECT_EQ(engine->active_scene(), "PlayRoom_Scene");
}

TEST_F(RoundCounter, LeavingWithinTheFiveSecondsCancelsThePlayRoomButKeepsTheToy) {
    enter(3);
    update_screen(4);
    // Leaves at 2 s; the six seconds after that run well past the 5 s mark, so a play room still
    // pending would appear in the list of loaded scenes.
    driver->wait(2.0f);
    engine->load_scene("MainScene");  // what the back button does
    driver->wait(6.0f);
    EXPECT_EQ(scenes_loaded(*engine), (std::vector<std::string>{kGameScene, "MainScene"}));
    EXPECT_EQ(engine->settings().get_int(kGameKey, 0), 1);
}

// No UpdateScreen call is needed here: starting with a count of four stores the toy by itself, and
// the way leads to the map instead of the play room.
TEST_F(RoundCounter, ASceneEnteredAtFourStoresTheToyAndGoesToTheMap) {
    enter(4);
    EXPECT_EQ(engine->settings().get_int(kGameKey, 0), 1);
    EXPECT_EQ(engine->active_scene(), "MainScene");
    EXPECT_TRUE(faults(*engine).empty()) << faults(*engine).front();
}

TEST_F(RoundCounter, StartShowsTheRoundsCountedSoFarAndTheToyAsAShadow) {
    enter(2);
    EXPECT_EQ(lit_stars(), 2);
    EXPECT_EQ(colour_of("played_1"), (Colour{1, 1, 1, 1}));
    EXPECT_EQ(colour_of("played_3"), (Colour{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(child("reward_toy_shadow").get<Sprite>().picture, "rewards/reward_7");
    EXPECT_NE(colour_of("reward_toy_shadow"), (Colour{1, 1, 1, 1}));
    EXPECT_FALSE(counter().get<Played_Script>().AlreadyWon);
    EXPECT_EQ(child("reward_toy").local_scale().x, 0.0f)
        << "the toy itself is hidden until the win";
}

TEST_F(RoundCounter, AToyWonBeforeIsShownInColourAndTheCounterNoLongerReacts) {
    // One round counted, but the toy is already stored as won, so all four stars are lit whatever
    // the count.
    enter(1, true);
    EXPECT_TRUE(counter().get<Played_Script>().AlreadyWon);
    EXPECT_EQ(lit_stars(), 4);
    EXPECT_EQ(colour_of("reward_toy_shadow"), (Colour{1, 1, 1, 1}));

    update_screen(4);
    driver->wait(6.0f);
    EXPECT_TRUE(sounds_started(*engine, "sounds/fx_magic_1").empty());
    EXPECT_TRUE(sounds_started(*engine, "sounds/kids").empty());
    EXPECT_TRUE(star_bursts().empty());
    EXPECT_EQ(child("reward_toy").local_scale().x, 0.0f);
    // A win moves the square to the origin to cover the screen, so any other position shows that
    // the dimming never began.
    EXPECT_NE(child("Played_Background_Square").local_position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(engine->active_scene(), kGameScene);
}

}  // namespace
}  // namespace pk::progress
