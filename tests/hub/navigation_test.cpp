// The navigation buttons on the real map and a stand-in game scene: the click, the back
// button's usage event, map paging, the music switch, and the parents' gate with its sum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>

#include "engine/sprite.h"
#include "engine/text.h"
#include "hub/nav_button_script.h"
#include "tests/hub/map_support.h"

namespace pk::hub {
namespace {

using shell::General;
using testing::MapRun;

// Plays the map, intro and game scenes through MapRun: a test taps a button by its object name,
// lets a set time pass, then reads what the press left behind, such as click sounds started, usage
// events, object positions or the active scene. Times matter throughout, because slides and fades
// are checked both part way and at rest. The Gate tests share a fixture that enters the map and
// waits until "moregames" can be tapped. They follow one path: an opener stores a target scene and
// moves the gate from its parked place to the origin, and an answer or the close button parks it
// again.
constexpr Vec3 kParked{5000, 5000, 5000};

using Place = std::tuple<float, float, float>;
// A tuple has the ordering that std::set needs. Its floats compare exactly, so two places count as
// one only when they are identical.
Place place_of(const SceneObject& obj) {
    const Vec3 p = obj.local_position();
    return {p.x, p.y, p.z};
}

// Counts from the start of the run, so tests compare it with a running total rather than with one
// click per tap.
std::size_t clicks(const MapRun& run) {
    return run.sound_starts("sounds/fx_click_1").size();
}

TEST(NavButtons, EveryPressClicks) {
    MapRun run;
    run.enter("MainScene");
    run.wait(2.0);  // "moregames" has scaled in
    std::size_t expected = 0;
    // The order keeps each button reachable. The second "nav_music" undoes the first,
    // "nav_menu_close" needs the gate that "nav_forparents" opened, and the wrong answer needs the
    // one opened by "moregames".
    for (const char* button :
         {"nav_music", "nav_music", "nav_next_map", "nav_previous_map", "nav_forparents",
          "nav_menu_close", "moregames", kGateWrongAnswerA}) {
        run.tap(button);
        EXPECT_EQ(clicks(run), ++expected) << button;
        // Outlasts the 0.7 second page slide and the gate's opening, so the next tap meets a map
        // at rest.
        run.wait(0.8);
    }
}

TEST(NavButtons, BackReportsTheSceneAndTheTimeSinceItsLatestLoad) {
    MapRun run;
    run.enter("Game_3_Scene");
    run.wait(2.0);
    // A new round reloads the scene: the time counts from there.
    run.enter("Game_3_Scene");
    run.wait(1.25);
    // Read before the tap, since the press leads to a new scene load that would restart this
    // clock. The tap itself runs one more frame, hence the added kFrame.
    const float expected =
        run.engine->time_since_scene_load() + static_cast<float>(app::HeadlessDriver::kFrame);
    run.tap("nav_back");
    EXPECT_EQ(clicks(run), 1u);
    ASSERT_EQ(run.usage().events.size(), 1u);
    const UsageEvent& event = run.usage().events[0];
    EXPECT_EQ(event.name, "Game_3_Scene");
    ASSERT_EQ(event.values.size(), 1u);
    EXPECT_NEAR(event.values.at("TimePlayed"), expected, 1e-4);
    // Rules out time counted from the first load, which would come to more than 3.25 seconds (2.0
    // + 1.25).
    EXPECT_NEAR(event.values.at("TimePlayed"), 1.27, 0.02);
    run.wait(0.1);
    EXPECT_EQ(run.engine->active_scene(), "MainScene");
}

TEST(NavButtons, PagingPutsThePagesAtFixedPlaces) {
    MapRun run;
    run.enter("MainScene");
    auto pages = [&] {
        return std::make_pair(run.obj("Map1").local_position(), run.obj("Map2").local_position());
    };
    EXPECT_EQ(pages(), std::make_pair(Vec3{0, 0, 0}, Vec3{1200, 0, 0}));
    // The press is handled in the tap's own frame, so the slide is timed from the end of that
    // frame.
    const double pressed = run.engine->time() + app::HeadlessDriver::kFrame;
    run.tap("nav_next_map");
    run.until(pressed + 0.35);
    // Half of the 0.7 second slide has passed, so both pages have covered 600 of their 1200 units.
    EXPECT_NEAR(run.obj("Map1").local_position().x, -600, 0.01);  // linear, half way
    EXPECT_NEAR(run.obj("Map2").local_position().x, 600, 0.01);
    run.wait(0.4);
    EXPECT_EQ(pages(), std::make_pair(Vec3{-1200, 0, 0}, Vec3{0, 0, 0}));
    // Twice forward stays where the first press put the pages, also mid-slide.
    run.tap("nav_next_map");
    // Less than half a slide, so the next press would catch the pages moving if this one had
    // started them again. A press that moved pages by a further -1200 would leave Map1 at -2400
    // instead of -1200.
    run.wait(0.3);
    run.tap("nav_next_map");
    run.wait(0.8);
    EXPECT_EQ(pages(), std::make_pair(Vec3{-1200, 0, 0}, Vec3{0, 0, 0}));
    run.tap("nav_previous_map");
    run.wait(0.8);
    run.tap("nav_previous_map");
    run.wait(0.8);
    EXPECT_EQ(pages(), std::make_pair(Vec3{0, 0, 0}, Vec3{1200, 0, 0}));
}

TEST(NavButtons, MusicButtonPausesAndResumesAndTheChoiceLastsTheRun) {
    MapRun run;
    run.enter("MainScene");
    SoundPlayer* music = &run.obj("Animal_Magic_Purple_Planet_Music").get<SoundPlayer>();
    ASSERT_TRUE(music->is_playing());
    run.tap("nav_music");
    // The choice is held in static state, not in the scene, which is how it can outlast the reload
    // below.
    EXPECT_FALSE(General::isMusicPlaying);
    EXPECT_FALSE(music->is_playing());
    EXPECT_EQ(run.obj("nav_music").get<Sprite>().picture, "buttons/music_off");
    // Off stays off when the map comes back.
    run.enter("MainScene");
    // Looked up again because the earlier pointer belongs to the scene's previous load.
    music = &run.obj("Animal_Magic_Purple_Planet_Music").get<SoundPlayer>();
    EXPECT_FALSE(music->is_playing());
    run.tap("nav_music");
    EXPECT_TRUE(General::isMusicPlaying);
    EXPECT_TRUE(music->is_playing());
    EXPECT_EQ(run.obj("nav_music").get<Sprite>().picture, "buttons/music_on");
}

TEST(NavButtons, InTheIntroEveryButtonLeadsToTheMapWithoutAReport) {
    // Each button gets its own run, as one press already leaves the intro.
    for (const char* button : {"nav_play", "nav_intro_shapes", "nav_intro_juice"}) {
        SCOPED_TRACE(button);
        MapRun run;
        run.enter("IntroScene");
        // In a game scene this name makes a press file a usage event, so the empty event list
        // below shows that the intro overrides the name.
        run.obj(button).set_name("nav_back");  // even a back button only leads on
        run.tap("nav_back");
        EXPECT_EQ(clicks(run), 1u);
        run.wait(0.1);
        EXPECT_EQ(run.engine->active_scene(), "MainScene");
        EXPECT_TRUE(run.usage().events.empty());
    }
}

TEST(NavButtons, IntroButtonsPulse) {
    MapRun run;
    run.enter("IntroScene");
    // The pulse is measured against the scale in the scene, whatever that is: up to 1.1 times
    // after one second and back after two.
    const float rest = run.obj("nav_play").local_scale().x;
    run.wait(1.0);
    EXPECT_NEAR(run.obj("nav_play").local_scale().x, rest * 1.1f, 0.01f * rest);
    run.wait(1.0);
    EXPECT_NEAR(run.obj("nav_play").local_scale().x, rest, 0.01f * rest);
}

TEST(NavButtons, MoreGamesScalesInAfterOneAndAHalfSeconds) {
    MapRun run;
    run.enter("MainScene");
    EXPECT_EQ(run.obj("moregames").local_scale(), (Vec3{0, 0, 0}));
    // Takes a time on the engine's clock, not a duration. This stops just short of the 1.5 second
    // start, and by 2.0 the scaling is complete.
    run.until(1.49);
    EXPECT_EQ(run.obj("moregames").local_scale(), (Vec3{0, 0, 0}));
    run.until(2.0);
    EXPECT_EQ(run.obj("moregames").local_scale(), (Vec3{25, 25, 0}));
}

// --- The parents' gate -------------------------------------------------------------------

class Gate : public ::testing::Test {
protected:
    // "moregames" has zero scale for the first 1.5 seconds, so tests that open the gate with it
    // need this wait.
    void SetUp() override {
        run.enter("MainScene");
        run.wait(2.0);
    }
    Vec3 gate_place() { return run.obj("nav_parental").local_position(); }
    // Exact comparison: the gate counts as open only at the origin, and a closed gate sits at
    // kParked.
    bool open() { return gate_place() == Vec3{0, 0, 0}; }
    // The opener leaves its destination on the right-answer button, so this tells which opener
    // took effect.
    std::string target() {
        return run.obj(kGateCorrectAnswer).get<NavButtonScript>().ParentNextScene;
    }
    // The path is relative to "nav_menu" and must name an existing child with a Text, because the
    // result is dereferenced unchecked.
    std::string text_of(const std::string& path) {
        return run.obj("nav_menu").child(path)->get<Text>().text;
    }

    MapRun run;
};

TEST_F(Gate, OpensAnimatedAndSetsTheTarget) {
    run.tap("nav_forparents");
    EXPECT_TRUE(General::ParentalControlOn);
    // The gate is in place as soon as the tap returns; only the dimming square and the menu are
    // animated afterwards.
    EXPECT_TRUE(open());
    run.wait(0.15);
    // Fading in, and coming up from 500 below while turning back from 60 degrees.
    EXPECT_LT(run.obj("square").get<Sprite>().colour.a, 0.6f);
    EXPECT_LT(run.obj("nav_menu").local_position().y, -100);
    EXPECT_GT(run.obj("nav_menu").local_rotation(), 10);
    run.wait(0.3);
    EXPECT_NEAR(run.obj("square").get<Sprite>().colour.a, 0.65f, 1e-4);
    EXPECT_EQ(run.obj("nav_menu").local_position(), (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(run.obj("nav_menu").local_rotation(), 0);
    EXPECT_EQ(target(), "ForParentsScene");
}

TEST_F(Gate, ASecondOpenerWhileOpenOnlyClicks) {
    run.tap("nav_forparents");
    run.wait(0.5);
    // The dimming square covers the map, so reach "moregames" through its handler.
    run.obj("moregames").get<NavButtonScript>().on_press();
    // "moregames" would have set "MoreGames" here, had its press been accepted.
    EXPECT_EQ(target(), "ForParentsScene");
    EXPECT_TRUE(open());
    EXPECT_EQ(clicks(run), 2u);
    // The first opening has finished after half a second, so a tween running now would mean that
    // the second press had restarted it.
    EXPECT_FALSE(run.engine->tweens().any_running(run.obj("nav_menu")));
}

TEST_F(Gate, EveryOtherButtonJustClosesIt) {
    // Every pass opens the gate afresh, which also proves that the previous closer left it ready
    // to open.
    for (const char* closer : {"nav_menu_close", kGateWrongAnswerA, kGateWrongAnswerB}) {
        SCOPED_TRACE(closer);
        run.tap("moregames");
        run.wait(0.5);
        run.tap(closer);
        EXPECT_FALSE(General::ParentalControlOn);
        EXPECT_EQ(gate_place(), kParked);
        run.wait(0.2);
        EXPECT_EQ(run.engine->active_scene(), "MainScene");
    }
}

TEST_F(Gate, TheRightAnswerClosesItAndOpensThePageOfTheLastOpener) {
    run.tap("moregames");
    run.wait(0.5);
    run.tap("nav_menu_close");
    // Must replace the "MoreGames" target left by the first opening. No wait is needed after
    // closing, as the gate is released at once.
    run.tap("nav_forparents");
    run.wait(0.5);
    run.tap(kGateCorrectAnswer);
    EXPECT_FALSE(General::ParentalControlOn);
    EXPECT_EQ(run.engine->active_scene(), "ForParentsScene");
}

TEST_F(Gate, MoreGamesOpensTheMoreGamesPage) {
    run.tap("moregames");
    run.wait(0.5);
    run.tap(kGateCorrectAnswer);
    EXPECT_EQ(run.engine->active_scene(), "MoreGames");
}

TEST_F(Gate, EachOpeningAsksANewSumWithTheRightAnswerOnTheSameButton) {
    const char* answers[] = {kGateCorrectAnswer, kGateWrongAnswerA, kGateWrongAnswerB};
    std::set<Place> places;
    // Taken before the first opening, as the reference for all later shuffles.
    for (const char* a : answers) places.insert(place_of(run.obj(a)));
    std::set<std::string> questions;
    std::set<Place> correct_places;
    for (int i = 0; i < 12; ++i) {
        run.tap("nav_forparents");
        const std::string question = text_of("question");
        int x = 0, y = 0;
        // A result of 2 means that both numbers were read, so x and y are safe to use. For "11 +
        // 14 = ?" the right button must show "25".
        ASSERT_EQ(std::sscanf(question.c_str(), "%d + %d = ?", &x, &y), 2) << question;
        EXPECT_GE(x, 11);
        EXPECT_GE(y, 11);
        questions.insert(question);
        std::set<std::string> shown;
        std::set<Place> now;
        for (const char* a : answers) {
            shown.insert(run.obj(a).child("digits")->get<Text>().text);
            now.insert(place_of(run.obj(a)));
        }
        EXPECT_EQ(run.obj(kGateCorrectAnswer).child("digits")->get<Text>().text,
                  std::to_string(x + y));
        // A set drops duplicates, so two buttons with the same number would leave fewer than three
        // entries.
        EXPECT_EQ(shown.size(), 3u) << "three different numbers";
        EXPECT_EQ(now, places) << "the buttons trade places, never leave them";
        correct_places.insert(place_of(run.obj(kGateCorrectAnswer)));
        run.tap("nav_menu_close");
    }
    // Some repeats among the twelve sums are allowed, but at least seven must differ.
    EXPECT_GT(questions.size(), 6u);
    // The right answer must have stood at each of the three places at least once, so its position
    // gives nothing away.
    EXPECT_EQ(correct_places.size(), 3u);
}

}  // namespace
}  // namespace pk::hub
