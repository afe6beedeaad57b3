// Animation players on a small rig (fixtures/rig.json): one-off states that return to idle
// on time, loops, switching keys to the frame, rest poses restored, offsets that compose
// with tweens and with game code, and controllers or states that cannot be played.
#include "engine/animation_player.h"

#include <gtest/gtest.h>

#include "engine/animation_controller.h"
#include "engine/ease.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

namespace {

using pk::testing::EngineFixture;
using pk::testing::write_file;

constexpr double kFrame = 1.0 / 60.0;

const char* kRigScene = R"({"objects": [
  {"name": "rig", "position": [10, 20, 0], "components": [{"type": "AnimationPlayer", "controller": "anim/rig"}],
   "children": [
     {"name": "head", "children": [
       {"name": "face", "components": [{"type": "Sprite", "picture": "faces/plain"}]}]},
     {"name": "arm", "position": [1, 1, 0], "rotation": 5},
     {"name": "hat", "active": false},
     {"name": "body", "scale": [3, 3, 1], "components": [{"type": "Sprite", "picture": "rig/body", "colour": [1, 1, 1, 0.8]}]}]}
]})";

struct Anim : ::testing::Test, EngineFixture {
    pk::SceneObject* rig = nullptr;
    pk::AnimationPlayer* player = nullptr;

    Anim() {
        std::filesystem::create_directories(assets / "resources/anim");
        std::filesystem::copy_file(PK_SOURCE_DIR "/tests/engine/fixtures/rig.json",
                                   assets / "resources/anim/rig.json");
    }
    void load(const std::string& scene_json) {
        scene("Rig", scene_json);
        ASSERT_TRUE(engine->load_scene_now("Rig"));
        frames(1);  // starts: the initial state begins at time 0
        rig = &*engine->find("rig");
        player = &rig->get<pk::AnimationPlayer>();
    }
    pk::SceneObject& part(const char* path) { return *rig->child(path); }
    // Steps to `n` frames after `start` (frames come every 1/60 s).
    void at(double start, int n) { until(start + n * kFrame); }
    int logs_containing(const std::string& text) const {
        int n = 0;
        for (const auto& line : engine->trace().lines())
            if (line.find("\"event\":\"log\"") != std::string::npos &&
                line.find(text) != std::string::npos)
                ++n;
        return n;
    }
};

TEST_F(Anim, AOneOffPlaysItsKeysThenReturnsToIdleAndRestoresTheRestPose) {
    load(kRigScene);
    EXPECT_EQ(player->current_state(), "rig_idle");
    until(3.0);
    const double t0 = engine->time();
    player->play("rig_wave");
    EXPECT_EQ(player->current_state(), "rig_wave");

    // Switching keys take effect on the frame of their time, not a frame early or late.
    auto switched = [&](int frame, const char* picture, bool hat) {
        at(t0, frame);
        EXPECT_EQ(part("head/face").get<pk::Sprite>().picture, picture) << "frame " << frame;
        EXPECT_EQ(part("hat").active_self(), hat) << "frame " << frame;
    };
    switched(1, "faces/happy", false);
    switched(14, "faces/happy", false);
    switched(15, "faces/happy", true);

    // Halfway: offsets on the rest pose, the position eased, the scale a multiple of rest.
    at(t0, 30);
    const float eased = pk::ease(pk::Ease::InOutSine, 0.5f);  // of the way to [2, 4]
    EXPECT_NEAR(part("arm").local_rotation(), 5 + 90, 1e-3);
    EXPECT_NEAR(part("arm").local_position().x, 1 + 2 * eased, 1e-3);
    EXPECT_NEAR(part("arm").local_position().y, 1 + 4 * eased, 1e-3);
    EXPECT_NEAR(part("body").local_scale().x, 6, 1e-3);
    EXPECT_NEAR(part("body").local_scale().y, 1.5, 1e-3);
    EXPECT_EQ(part("body").local_scale().z, 1);
    EXPECT_NEAR(part("body").get<pk::Sprite>().colour.a, 0.75, 1e-3);  // alpha is absolute

    switched(35, "faces/happy", true);
    switched(36, "faces/blink", true);
    switched(44, "faces/blink", true);
    switched(45, "faces/blink", false);

    at(t0, 59);
    EXPECT_EQ(player->current_state(), "rig_wave");
    at(t0, 60);
    EXPECT_EQ(player->current_state(), "rig_idle");
    // What idle does not animate is back at rest; the missing "tail" was never a fault.
    EXPECT_EQ(part("arm").local_rotation(), 5);
    EXPECT_EQ(part("arm").local_position(), (pk::Vec3{1, 1, 0}));
    EXPECT_EQ(part("body").local_scale(), (pk::Vec3{3, 3, 1}));
    EXPECT_FLOAT_EQ(part("body").get<pk::Sprite>().colour.a, 0.8f);
    EXPECT_EQ(part("head/face").get<pk::Sprite>().picture, "faces/plain");
    EXPECT_FALSE(part("hat").active_self());
    EXPECT_EQ(faults(), 0);
    // Idle begins again at the end of the one-off.
    at(t0, 90);
    EXPECT_NEAR(part("head").local_rotation(), 5, 1e-3);
}

TEST_F(Anim, ALoopingStateRepeatsForEver) {
    load(kRigScene);
    struct Sample {
        int frame;
        float head;
    };
    for (const Sample& s : {Sample{30, 5}, Sample{60, 10}, Sample{90, 5}, Sample{150, 5},
                            Sample{180, 10}, Sample{255, 2.5f}, Sample{600, 0}}) {
        at(0, s.frame);
        EXPECT_NEAR(part("head").local_rotation(), s.head, 1e-3) << "frame " << s.frame;
        EXPECT_EQ(player->current_state(), "rig_idle");
    }
}

TEST_F(Anim, OffsetsComposeWithATweenOnTheRootAndWithGameCode) {
    load(kRigScene);
    const double t0 = engine->time();
    // Only children animated: the root is the tween's alone.
    engine->tweens().start(*rig, pk::move_to({110, {}, {}}).over(1).eased(pk::Ease::Linear));
    player->play("rig_wave");
    at(t0, 30);
    EXPECT_NEAR(rig->position().x, 60, 0.01);
    EXPECT_EQ(rig->position().y, 20);
    const pk::Vec3 arm = part("arm").position();
    EXPECT_NEAR(arm.x, rig->position().x + part("arm").local_position().x, 1e-4);

    // Game code moves the arm during the state: the clip's offset now rides on the new place,
    // and the end of the state leaves the arm there.
    part("arm").set_local_position({-5, -5, 0});
    at(t0, 31);
    EXPECT_GT(part("arm").local_position().x, -5 + 0.9);
    EXPECT_LT(part("arm").local_position().x, -5 + 1.2);
    at(t0, 61);
    EXPECT_EQ(part("arm").local_position(), (pk::Vec3{-5, -5, 0}));

    // A small offset on the root itself adds to where the tween puts it.
    const double t1 = engine->time();
    engine->tweens().start(*rig, pk::move_to({10, {}, {}}).over(1).eased(pk::Ease::Linear));
    player->play("rig_hop");
    at(t1, 15);
    EXPECT_NEAR(rig->position().x, 110 - 25, 0.01);
    EXPECT_NEAR(rig->position().y, 23, 1e-3);
    at(t1, 30);  // the hop is over and goes on to its next state
    EXPECT_EQ(player->current_state(), "rig_wave");
    EXPECT_NEAR(rig->position().x, 110 - 50, 0.01);
    EXPECT_EQ(rig->position().y, 20);
}

TEST_F(Anim, TheInitialStateOrAStatePlayedBeforeTheStartBegins) {
    load(R"({"objects": [{"name": "rig", "components": [
        {"type": "AnimationPlayer", "controller": "anim/rig", "initial_state": "rig_hop"}]}]})");
    struct Expect {
        int frame;
        const char* state;
    };
    // hop (0.5 s) -> its next, wave (1 s) -> idle; the start was at frame 0.
    for (const Expect& e : {Expect{29, "rig_hop"}, Expect{30, "rig_wave"}, Expect{89, "rig_wave"},
                            Expect{90, "rig_idle"}, Expect{400, "rig_idle"}}) {
        at(0, e.frame);
        EXPECT_EQ(player->current_state(), e.state) << "frame " << e.frame;
    }

    // A fresh copy told to play before its first frame keeps that state.
    pk::SceneObject& copy = engine->copy(*rig, nullptr);
    copy.get<pk::AnimationPlayer>().play("rig_wave");
    frames(1);
    EXPECT_EQ(copy.get<pk::AnimationPlayer>().current_state(), "rig_wave");
}

TEST_F(Anim, UnknownStatesAndUnreadableControllersAreLoggedOnceAndDoNothing) {
    load(kRigScene);
    player->play("rig_nope");
    player->play("rig_nope");
    EXPECT_EQ(player->current_state(), "rig_idle");
    EXPECT_EQ(logs_containing("rig_nope"), 1);

    write_file(assets / "resources/anim/broken.json",
               R"({"idle": "a", "states": {"a": {"duration": 1, "loops": true}}})");
    scene("Broken", R"({"objects": [
      {"name": "one", "rotation": 7, "components": [{"type": "AnimationPlayer", "controller": "anim/broken"}]},
      {"name": "two", "components": [{"type": "AnimationPlayer", "controller": "anim/broken"}]},
      {"name": "three", "components": [{"type": "AnimationPlayer", "controller": "anim/none"}]}]})");
    ASSERT_TRUE(engine->load_scene_now("Broken"));
    frames(5);
    for (const char* name : {"one", "two", "three"}) {
        auto& p = engine->find(name)->get<pk::AnimationPlayer>();
        p.play("a");
        EXPECT_EQ(p.current_state(), "") << name;
    }
    EXPECT_EQ(engine->find("one")->local_rotation(), 7);
    EXPECT_EQ(
        logs_containing("anim/broken.json refused: state \\\"a\\\": unknown key \\\"loops\\\""), 1);
    EXPECT_EQ(logs_containing("anim/none"), 1);
    EXPECT_EQ(faults(), 0);
}

TEST(AnimationController, RefusesWhatItCannotPlaySayingWhere) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"idle": "a", "states": {"a": {"duration": 1, "tracks": [
            {"target": "x", "property": "colour", "keys": [[0, 1]]}]}}})",
         R"(state "a", track 1: unknown property "colour")"},
        {R"({"states": {"a": {"duration": 1, "tracks": [
            {"property": "rotation", "ease": "easeOutBounceish", "keys": [[0, 1]]}]}}})",
         "unknown ease \"easeOutBounceish\""},
        {R"({"states": {"a": {"duration": 1, "tracks": [
            {"property": "rotation", "keys": [[0, 1], [0.5, 2], [0.4, 3]]}]}}})",
         "track 1, key 3: key times must not go back"},
        {R"({"states": {"a": {"duration": 1, "tracks": [{"property": "position", "keys": [[0, 1]]}]}}})",
         "key 1: value must be [x, y]"},
        {R"({"states": {"a": {"duration": 1, "tracks": [{"property": "active", "keys": [[0, 1]]}]}}})",
         "value must be true or false"},
        {R"({"states": {"a": {"duration": 1, "next": "b"}}})",
         R"(state "a": "next" names no state: "b")"},
        {R"({"idle": "b", "states": {"a": {"duration": 1}}})",
         R"(the idle state "b" is not among the states)"},
        {R"({"states": {"a": {"loop": true}}})",
         "\"duration\" must be a number of seconds above 0"},
        {R"({"Idle": "a", "states": {}})", "unknown key \"Idle\""},
        {R"({"states": {"a": {"duration": 1,}}})", "parse error"},
    };
    for (const Case& c : cases) {
        try {
            pk::parse_animation_controller(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const pk::ControllerError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST(AnimationController, EveryControllerOfTheGameIsReadable) {
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PK_ASSETS_DIR "/resources/anim")) {
        if (entry.path().extension() != ".json") continue;
        const pk::LoadedController& loaded = pk::load_animation_controller(entry.path());
        EXPECT_TRUE(loaded.controller) << entry.path() << ": " << loaded.error;
        ++read;
    }
    EXPECT_GT(read, 0);
}

}  // namespace
