// Game 5 on its real scene: the intro and the pop-in offsets on first and later rounds, the
// wrong fruit leaving the finger for home, the shadow of a lifted fruit, the right one taken
// at the juicer while still held, the drink in the juice's colour, and the round counted 8 s
// after the fruit arrived.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/animation_player.h"
#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/particles.h"
#include "games/shape_game_fixture.h"
#include "progress/played_script.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;

// Runs whole rounds on a simulated clock: the finger carries a fruit to the juicer, and the tests
// follow what comes of it through tweens, sprites, sounds, animation states and the round counter.
// The fixture loads the scene, waits until the fruits have grown in, and then reads the wished
// colour, which the scene chooses itself. From there a test holds either the wished fruit or
// another one at the juicer's mouth. Times after that count from the fruit's arrival, and times in
// the opening count from the end of the intro shot. The counter and the saved toy must be set
// before the load.
constexpr double kFrame = 1.0 / 60.0;
const char* const kColours[] = {"red", "yellow", "green", "blue", "orange"};

// Turns channels of 0 to 255 into 0 to 1, so green's 188 becomes about 0.737. Orange is the
// fallback: a name not listed gets its colour too.
pk::Colour juice(const std::string& colour) {
    auto c = [](int r, int g, int b) {
        return pk::Colour{static_cast<float>(r) / 255, static_cast<float>(g) / 255,
                          static_cast<float>(b) / 255, 1};
    };
    if (colour == "red") return c(241, 53, 40);
    if (colour == "yellow") return c(241, 255, 52);
    if (colour == "green") return c(113, 188, 50);
    if (colour == "blue") return c(0, 160, 255);
    return c(255, 188, 9);
}

bool camera_on(ShapeGame& g, const char* name) {
    return g.object(name).get<pk::Camera>().enabled;
}

// Returns the start times in the order recorded; an empty list means the clip was not played.
std::vector<double> starts_of(ShapeGame& g, const std::string& clip) {
    std::vector<double> out;
    for (const auto& s : g.sounds_started())
        if (s.clip == clip) out.push_back(s.scene_time);
    return out;
}

// A round from the moment every fruit has grown in.
class Juice : public ::testing::Test {
protected:
    void start(int played, bool won_before = false) {
        // Saved and counted before the load, so that the scene opens with this state.
        if (won_before) g.engine->settings().set_int("RewardToyList_5", 1);
        General::Played = played;
        g.load("Game_5_Scene");
        // Both waits end 4 s after the fruits' clock starts: the intro takes the first 4.5 s when
        // no round has been played. The last entrance is complete by 3.55 s.
        g.run_until(played < 1 ? 8.5 : 4);
        wish = General::Game_5_Current_Color;
        // No break, so the last colour that differs from the wish stays: orange, or blue when
        // orange is wished for.
        for (const char* c : kColours)
            if (c != wish) other = c;
    }
    pk::SceneObject& fruit(const std::string& colour) { return g.object("fruit_" + colour); }
    // Presses the fruit at its centre and holds it `dx` units right of the juicer's mouth.
    void hold_at_juicer(const std::string& colour, float dx = 0) {
        // The press gets a frame of its own before the finger moves, so that the fruit is picked
        // up where it stands. The finger is still down on return; the caller releases it when the
        // test needs that.
        g.press(g.screen_of(fruit(colour)));
        g.frame();
        const pk::Vec2 mouth = g.screen_of(g.object("juicer_dispenser"));
        g.move({mouth.x + dx, mouth.y});
        g.frame();
    }
    // The juicer's shaking stands in for the whole drinking sequence: it starts when the right
    // fruit is taken and lasts until the round ends.
    bool drinking_started() { return g.engine->tweens().any_running(g.object("juicer")); }

    ShapeGame g;
    std::string wish, other;
};

// A wait of 0 means no intro shot; otherwise it is the length of the shot in seconds, and it
// shifts everything that follows.
struct Opening {
    const char* what;
    int played;
    bool won_before;
    float waittime;
};

void PrintTo(const Opening& o, std::ostream* os) {
    *os << o.what;
}

class OpeningTest : public ::testing::TestWithParam<Opening> {};

TEST_P(OpeningTest, TheIntroShotDelaysTheBubbleTheHintAndTheFruits) {
    const Opening& o = GetParam();
    ShapeGame g;
    if (o.won_before) g.engine->settings().set_int("RewardToyList_5", 1);
    General::Played = o.played;
    g.load("Game_5_Scene");
    g.frame();
    // The switch is held to a single frame: the game camera is still off one frame before the wait
    // ends and on in the next.
    if (o.waittime > 0) {
        EXPECT_TRUE(camera_on(g, "IntroCamera"));
        EXPECT_FALSE(camera_on(g, "Main Camera"));
        g.run_until(o.waittime - kFrame);
        EXPECT_FALSE(camera_on(g, "Main Camera")) << "too early at " << g.scene_time();
        g.frame();
    }
    EXPECT_TRUE(camera_on(g, "Main Camera")) << "at " << g.scene_time();
    EXPECT_FALSE(camera_on(g, "IntroCamera"));

    // The bubble thinks of the wished juice.
    const std::string wish = General::Game_5_Current_Color;
    EXPECT_EQ(g.object("glass_temp").child("glass_liquid")->get<pk::Sprite>().colour, juice(wish))
        << wish;

    // The delay is in seconds after the intro, and the scale is the full size reached at the end.
    struct Entrance {
        std::vector<const char*> names;  // grow in together
        double delay;
        float scale;
    };
    const Entrance entrances[] = {
        {{"fruit_red"}, 0.5, 30},    {{"fruit_green"}, 0.8, 34},
        {{"fruit_yellow"}, 1.1, 40}, {{"fruit_blue"}, 1.4, 30},
        {{"fruit_orange"}, 1.8, 30}, {{"think_bubble", "hand_click"}, 2.5, 40}};
    // Entries must stay in order of delay, because the clock only runs forward. Each is checked
    // one frame before its moment, still at scale 0, and one frame after it, already growing: with
    // the intro, the red fruit is due at 5.0 s.
    for (const Entrance& e : entrances) {
        g.run_until(o.waittime + e.delay - kFrame);
        for (const char* name : e.names)
            EXPECT_EQ(g.object(name).local_scale().x, 0.0f) << name << " at " << g.scene_time();
        g.frames(2);
        for (const char* name : e.names)
            EXPECT_GT(g.object(name).local_scale().x, 0.0f) << name << " at " << g.scene_time();
    }
    // The last entrance starts at 2.5 s, so this leaves it a little over a second to reach its
    // full size.
    g.run_until(o.waittime + 3.55);
    for (const Entrance& e : entrances)
        for (const char* name : e.names)
            EXPECT_NEAR(g.object(name).local_scale().x, e.scale, 1e-3) << name;
    const auto pops = starts_of(g, "sounds/fx_pop_3");
    ASSERT_EQ(pops.size(), 6u);
    // The pops have a table of their own, since they do not all fall on the entrances: the third
    // sounds at 1.2 s though the yellow fruit starts at 1.1 s, and the fourth at 1.6 s against 1.4
    // s for the blue one.
    const double steps[] = {0.5, 0.8, 1.2, 1.6, 1.9, 2.5};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(pops[i], o.waittime + steps[i], 1e-3) << "pop " << i + 1;
    EXPECT_EQ(g.fault_text(), "");
}

INSTANTIATE_TEST_SUITE_P(Game5, OpeningTest,
                         ::testing::Values(Opening{"first round of a visit", 0, false, 4.5f},
                                           Opening{"a later round", 1, false, 0},
                                           Opening{"toy won before: the counter stays at 0", 0,
                                                   true, 4.5f}),
                         [](const auto& info) {
                             // The prefix keeps the names apart: two of the cases have a counter
                             // of 0, and a test name may occur only once in a suite.
                             return std::string(info.param.won_before ? "WonBefore" : "Played") +
                                    std::to_string(info.param.played);
                         });

// The wrong fruit leaves the finger at the juicer and flies home once, on its own, while the
// finger stays where it is; the finger that moves on or lets go later changes nothing.
TEST_F(Juice, AWrongFruitAtTheJuicerLeavesTheFingerAndFliesHomeOnce) {
    start(1);
    ASSERT_TRUE(g.exists("hand_click"));
    pk::SceneObject& wrong = fruit(other);
    const pk::Vec3 home = wrong.local_position();
    hold_at_juicer(other);
    EXPECT_FALSE(g.exists("hand_click")) << "any press puts the hint away";
    pk::Sprite& shadow = wrong.child(std::size_t{0})->get<pk::Sprite>();
    EXPECT_EQ(shadow.colour.a, 0.0f) << "the shadow stays behind while held";
    const pk::Vec2 mouth = g.screen_of(g.object("juicer_dispenser"));
    // The length of the way home, against which the halfway point is measured.
    const float away = pk::distance_xy(wrong.local_position(), home);
    // One flight of 0.8 s, eased in and out: half way home at 0.4 s, home at 0.8 s, while the
    // finger holds on at the juicer and wiggles there.
    for (int i = 1; i <= 48; ++i) {
        // Every eighth frame the finger jumps between 8 and 0 units off the mouth. A fruit still
        // tied to the finger would be pulled back by these moves.
        if (i % 8 == 0) g.move({mouth.x + static_cast<float>(i % 16), mouth.y});
        g.frame();
        // Frame 24 is 0.4 s into the flight. An ease that is the same at both ends has covered
        // half the way by then; the tolerance is a tenth of the whole.
        if (i == 24) {
            EXPECT_NEAR(pk::distance_xy(wrong.local_position(), home), away / 2, away / 10)
                << "half way home";
        }
    }
    EXPECT_LT(pk::distance_xy(wrong.local_position(), home), 1e-3f)
        << "home while the finger is still at the juicer";
    // Its shadow came back as it landed: hidden until 0.6 s, in by 0.7 s.
    EXPECT_EQ(shadow.colour, (pk::Colour{0.5f, 0.5f, 0.5f, 0.5f}));
    g.move({mouth.x + 40, mouth.y - 40});
    g.frames(5);
    EXPECT_EQ(wrong.local_position(), home) << "no longer under the finger";
    g.release();
    g.frames(5);
    EXPECT_EQ(wrong.local_position(), home);
    EXPECT_FALSE(g.engine->tweens().any_running(wrong)) << "the release sends nothing home";

    // Longer than the 8 s after which a taken fruit's round is counted, so a wrong fruit that set
    // the round going would show up here.
    g.run_until(g.scene_time() + 10);
    EXPECT_EQ(General::Played, 1);
    EXPECT_FALSE(g.exists("PrefabReward"));
    EXPECT_FALSE(drinking_started());
    EXPECT_EQ(g.object("glass_liquid").local_position().y, -3.0f) << "the glass stays empty";
}

// Lifted again before its shadow has come back, a fruit keeps the shadow hidden: the press
// stops the fade the release had started.
TEST_F(Juice, AFruitLiftedAgainSoonAfterItsReleaseLeavesItsShadowHidden) {
    start(1);
    pk::SceneObject& f = fruit(other);
    pk::Sprite& shadow = f.child(std::size_t{0})->get<pk::Sprite>();
    g.press(g.screen_of(f));
    g.frame();
    // Dragged aside so that the release has a fruit to send home and a shadow to bring back.
    g.move({g.screen_of(f).x + 60, g.screen_of(f).y - 60});
    g.frame();
    g.release();
    // 0.2 s after the release, which is before the shadow starts to return at 0.6 s.
    g.frames(12);
    // Asks for the fruit's position again, as it has moved since the first press.
    g.press(g.screen_of(f));
    g.frame();
    // A full second reaches 1.2 s after the first release, well beyond the 0.7 s at which the old
    // fade would have ended. A fade left running would therefore raise the alpha within this loop.
    for (int i = 0; i < 60; ++i) {
        g.frame();
        EXPECT_EQ(shadow.colour.a, 0.0f) << "frame " << i << " of the second lift";
    }
}

// The bear drinks the juice that was made: the cup in its paw shows the juice's colour.
TEST_F(Juice, TheBearsCupHoldsTheJuiceOfTheWishedColour) {
    start(1);
    hold_at_juicer(wish);
    g.release();
    // The bear starts drinking a little after 3.5 s from the fruit's arrival, so at 4.5 s the cup
    // is in use.
    g.run_until(g.scene_time() + 4.5);
    ASSERT_EQ(g.object("Bear").get<pk::AnimationPlayer>().current_state(), "character_drinking");
    ASSERT_TRUE(g.object("Bear").child("rig/cup")->active());
    EXPECT_EQ(g.object("Bear").child("rig/cup/temp_glass_liquid")->get<pk::Sprite>().colour,
              juice(wish));
}

TEST_F(Juice, AFruitAwayFromTheJuicerIsNotJudged) {
    start(1);
    pk::SceneObject& right = fruit(wish);
    // At 250 units the fruit is far outside the limit of 100. It must neither be sent home nor
    // vanish into the juicer, so it has no tween and keeps its size.
    hold_at_juicer(wish, 250);
    g.frames(10);
    EXPECT_FALSE(g.engine->tweens().any_running(right));
    EXPECT_FALSE(drinking_started());
    EXPECT_NE(right.local_scale().x, 0.0f);
}

struct Distance {
    float dx;
    bool taken;
};

void PrintTo(const Distance& d, std::ostream* os) {
    *os << d.dx << " units from the juicer's mouth";
}

class DistanceTest : public Juice, public ::testing::WithParamInterface<Distance> {};

// Checked with the finger down, since the fruit is taken on arrival and not on release. A fruit
// that is not taken must leave the liquid white and bring no stars, and that case ends early.
TEST_P(DistanceTest, TheWishedFruitIsTakenWithinOneHundredUnitsWhileStillHeld) {
    const Distance& d = GetParam();
    start(1);
    pk::SceneObject& right = fruit(wish);
    hold_at_juicer(wish, d.dx);
    ASSERT_TRUE(g.engine->pointer().is_down());
    EXPECT_EQ(drinking_started(), d.taken);
    const auto& liquid = g.object("glass_liquid").get<pk::Sprite>();
    if (!d.taken) {
        EXPECT_EQ(liquid.colour, (pk::Colour{1, 1, 1, 1}));
        EXPECT_FALSE(g.exists("PrefabStarFx"));
        return;
    }
    EXPECT_EQ(liquid.colour, juice(wish));
    EXPECT_TRUE(g.object("Particle_Water").get<pk::Particles>().alive()) << "the juice runs";
    EXPECT_EQ(g.object("Particle_Water").get<pk::Particles>().start_colour, juice(wish));
    EXPECT_TRUE(g.exists("PrefabStarFx"));
    EXPECT_EQ(starts_of(g, "sounds/fx_magic_1").size(), 1u);
    EXPECT_EQ(starts_of(g, "sounds/fx_shaker").size(), 1u);
    const std::string bear = g.object("Bear").get<pk::AnimationPlayer>().current_state();
    EXPECT_NE(bear, "character_idle");
    // The glass fills over 3 s; the fruit vanishes into the juicer in 0.3 s, though held.
    g.frames(18);
    EXPECT_EQ(right.local_scale().x, 0.0f);
    // The level runs from -3, empty, to 0, full. After 18 frames, or 0.3 s, it must still be below
    // the top.
    EXPECT_LT(g.object("glass_liquid").local_position().y, 0.0f);
    // Together with the frames above this makes 3.3 s, enough for the 3-s filling to end.
    g.run_until(g.scene_time() + 3);
    EXPECT_EQ(g.object("glass_liquid").local_position().y, 0.0f);
    // The juice rises inside the glass: only the glass's own mask clips it.
    const pk::DrawList& frame = g.engine->draw_list();
    const auto item = std::find_if(
        frame.items.begin(), frame.items.end(),
        [&](const pk::DrawItem& i) { return i.object == g.object("glass_liquid").id(); });
    ASSERT_NE(item, frame.items.end());
    // Comparing the whole list, and not just looking for one entry, also rules out a second mask
    // on the liquid.
    EXPECT_EQ(frame.masked_by(*item),
              std::vector<pk::ObjectId>{g.object("glass").child("glass_inside")->id()});
}

// Half a unit inside and outside the limit of 100, on both sides of the mouth.
INSTANTIATE_TEST_SUITE_P(Game5, DistanceTest,
                         ::testing::Values(Distance{0, true}, Distance{99.5f, true},
                                           Distance{-99.5f, true}, Distance{100.5f, false},
                                           Distance{-100.5f, false}));

TEST_F(Juice, TheBearDrinksAndTheRoundIsCountedEightSecondsAfterTheFruitArrived) {
    start(1);
    // Kept from before the round, because the glass itself flies off to the bear later.
    const pk::Vec3 glass_home = g.object("glass").local_position();
    hold_at_juicer(wish);
    ASSERT_TRUE(drinking_started());
    const double arrived = g.scene_time();
    g.release();
    // 49 frames are about 0.82 s, just over the 0.8 s a flight home takes.
    g.frames(49);
    EXPECT_EQ(fruit(wish).local_position(), glass_home) << "a taken fruit's home is the glass";

    // From here each moment is measured from the arrival, so the steps have to stay in order: the
    // wish goes at 3 s, the bear drinks after 3.5 s, and the round is counted at 8 s. The first
    // and the last are pinned to the frame.
    g.run_until(arrived + 3 - kFrame);
    EXPECT_TRUE(g.exists("glass_temp"));
    g.frame();
    EXPECT_FALSE(g.exists("glass_temp")) << "the wish is gone when the glass leaves";
    g.run_until(arrived + 3.5 - kFrame);
    pk::AnimationPlayer& bear = g.object("Bear").get<pk::AnimationPlayer>();
    EXPECT_NE(bear.current_state(), "character_drinking");
    g.run_until(arrived + 3.75);
    EXPECT_EQ(bear.current_state(), "character_drinking");
    // The glass has flown into the bear, fading and shrinking away.
    pk::SceneObject& glass = g.object("glass");
    EXPECT_NEAR(glass.position().x, g.object("Bear").position().x, 1e-2);
    EXPECT_NEAR(glass.position().y, g.object("Bear").position().y, 1e-2);
    EXPECT_EQ(glass.local_scale().x, 0.0f);
    EXPECT_EQ(glass.get<pk::Sprite>().colour.a, 0.0f);

    g.run_until(arrived + 8 - kFrame);
    EXPECT_EQ(General::Played, 1);
    EXPECT_FALSE(g.exists("PrefabReward"));
    EXPECT_TRUE(drinking_started()) << "the juicer shakes until the round end";
    g.frame();
    EXPECT_EQ(General::Played, 2);
    ASSERT_TRUE(g.exists("PrefabReward"));
    // The panel's button has to name this same scene, so that pressing it starts another round of
    // the game.
    EXPECT_EQ(g.object("PrefabReward")
                  .child("nav_menu/RewardStarNav_ok")
                  ->get<pk::progress::Prefab_RewardStars_Script>()
                  .SceneLoad,
              "Game_5_Scene");
    EXPECT_FALSE(drinking_started());
    EXPECT_EQ(g.fault_text(), "");
}

TEST_F(Juice, TheFourthRoundWinsTheRobotWithoutAPanel) {
    // Three rounds are already counted, so this one takes the counter to 4, and that wins the toy.
    start(3);
    hold_at_juicer(wish);
    g.release();
    // The 8 s from the arrival to the count, and a little more.
    g.run_until(g.scene_time() + 8.1);
    EXPECT_EQ(General::Played, 4);
    EXPECT_FALSE(g.exists("PrefabReward"));
    EXPECT_EQ(g.engine->settings().get_int("RewardToyList_5", 0), 1);
    // With no panel to press, the game goes to the playroom by itself, within about 5 s of the
    // win.
    g.run_until(g.scene_time() + 5.1);
    EXPECT_EQ(g.engine->active_scene(), "PlayRoom_Scene");
}

// With the toy already won the counter stays at 0 after a round, and since the intro plays
// whenever it is 0, the next round opens with the shot again.
TEST_F(Juice, AWonToyEndsEveryRoundWithThePanelAndTheIntroComesAgain) {
    start(0, true);
    hold_at_juicer(wish);
    g.release();
    g.run_until(g.scene_time() + 8.1);
    EXPECT_EQ(General::Played, 0);
    ASSERT_TRUE(g.exists("RewardStarNav_ok"));
    g.run_until(g.scene_time() + 1);
    g.tap(g.screen_of(g.object("RewardStarNav_ok")));
    g.frames(2);
    ASSERT_EQ(g.engine->active_scene(), "Game_5_Scene");
    // The scene's name is the same before and after the tap; only the clock starting over shows
    // that it was loaded anew.
    ASSERT_LT(g.scene_time(), 0.1);
    EXPECT_TRUE(camera_on(g, "IntroCamera"));
    // Counted on the new scene's clock, so the 4.5-s wait applies in full once more.
    g.run_until(4.5 - kFrame);
    EXPECT_FALSE(camera_on(g, "Main Camera"));
    g.frame();
    EXPECT_TRUE(camera_on(g, "Main Camera"));
}

}  // namespace
