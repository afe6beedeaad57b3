// The frame loop's timings, to the frame: starts, delayed and repeated calls, routines,
// scene loads, the end of a scene and fault isolation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine_fixture.h"

namespace {

using pk::testing::EngineFixture;

// Records when things happen, in scene seconds.
class Clock : public pk::Component {
    PK_COMPONENT(Clock)
public:
    std::string mode;
    // Static, so every Clock writes to one list and the entries outlive the engine that made them;
    // Loop's constructor empties it, and tests that start a second scene clear it again.
    static std::vector<std::pair<std::string, double>> log;
    pk::Vec3 position_at_start{};

    // Times count from the scene's load, not the engine's start, so they begin again at zero with
    // each scene.
    void note(const std::string& what) { log.emplace_back(what, engine().time_since_scene_load()); }
    void Tick() { note("tick"); }
    void Lookup() {
        note("lookup");
        engine().find("nowhere")->set_active(false);  // a missing object: a layout fault
        note("after lookup");                         // never reached
    }
    // Each co_await hands control back to the loop, so the three notes fall at 0 s, 7.5 s and one
    // frame after that; the scene load is asked for in that last frame.
    pk::Routine Waiter() {
        note("routine begins");
        co_await pk::wait_seconds(7.5);
        note("routine waited");
        co_await pk::next_frame();
        note("routine next frame");
        engine().load_scene("Next");
    }
    void on_start() override {
        // Taken here rather than at creation, so a test can tell whether a move made before the
        // first frame was seen by on_start.
        position_at_start = object().local_position();
        note("start");
        // The calls are made by name, and the names must match the methods registered in
        // describe(). A mode that matches no branch, such as "idle" or "none", only logs its
        // start.
        if (mode == "invoke") invoke("Tick", 2.0f);
        if (mode == "repeat") invoke_repeating("Tick", 4.0f, 8.0f);
        if (mode == "routine") start_routine(Waiter());
        if (mode == "fault") invoke_repeating("Lookup", 1.0f, 1.0f);
    }
};
std::vector<std::pair<std::string, double>> Clock::log;

const pk::TypeInfo& Clock::describe() {
    // Built once, on the first call. Registering "mode" as a field is what lets the scene's JSON
    // choose the behaviour.
    static const pk::TypeInfo info = pk::describe<Clock>("Clock")
                                         .field("mode", &Clock::mode)
                                         .method("Tick", &Clock::Tick)
                                         .method("Lookup", &Clock::Lookup)
                                         .build();
    return info;
}

struct Loop : ::testing::Test, EngineFixture {
    Loop() {
        Clock::log.clear();
        // The type has to be registered before start() loads a scene that names "Clock".
        engine->registry().add(Clock::describe());
        scene("Next", R"({"objects": [{"name": "next"}]})");
    }
    void start(const std::string& mode) {
        // One scene file per mode: loaded scenes are cached by name.
        scene("S_" + mode,
              R"({"objects": [{"name": "clock", "components": [{"type": "Clock", "mode": ")" +
                  mode + R"("}]}]})");
        // ASSERT_TRUE needs a function that returns void, so this helper cannot hand back a
        // result.
        ASSERT_TRUE(engine->load_scene_now("S_" + mode));
    }
    std::vector<double> times_of(const std::string& what) const {
        std::vector<double> t;
        for (auto& [w, at] : Clock::log)
            if (w == what) t.push_back(at);
        return t;
    }
};

constexpr double kFrame = 1.0 / 60.0;

TEST_F(Loop, DelayedAndRepeatedCallsFireInTheFrameTheyAreDue) {
    start("invoke");
    until(10);
    ASSERT_EQ(times_of("start").size(), 1u);
    EXPECT_DOUBLE_EQ(times_of("start")[0], 0.0);
    ASSERT_EQ(times_of("tick").size(), 1u);
    EXPECT_NEAR(times_of("tick")[0], 2.0, 1e-6);

    Clock::log.clear();
    start("repeat");
    // until() takes engine time, which ran on through the first scene, so the 21 s are added to
    // it. Ticks are due at 4, 12 and 20 s; the next, at 28 s, lies outside.
    until(engine->time() + 21);
    auto ticks = times_of("tick");
    ASSERT_EQ(ticks.size(), 3u);
    // Half a frame of tolerance: a tick that runs one frame early or late fails.
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i], 4.0 + 8.0 * i, kFrame / 2) << i;
}

// A window steps by the real time since its last frame, after sleeping while nothing moved:
// the frame that follows a long sleep is at the time it comes, so a call due during the
// sleep runs in it, and the scene's time counts the sleep. The loop sleeps until the next
// due time the engine names.
TEST_F(Loop, AFrameAfterARealSleepRunsAtItsTimeAndTheNextDueTimeIsKnown) {
    EXPECT_FALSE(engine->next_due()) << "nothing waits before a scene";
    start("invoke");
    // The first frame runs on_start, so the 2 s call is counted from the end of this step and not
    // from before it.
    engine->step_after(0.5);
    ASSERT_TRUE(engine->next_due());
    EXPECT_NEAR(*engine->next_due(), engine->time() + 2.0, 1e-6) << "the call 2 s after its start";
    engine->step_after(31.5);
    // The first step's 0.5 s is not in the sum, since the scene's time is still zero in the frame
    // that starts it.
    EXPECT_NEAR(engine->time_since_scene_load(), 31.5, 1e-4);
    EXPECT_EQ(times_of("tick").size(), 1u) << "the call due during the sleep waited a frame more";
    EXPECT_FALSE(engine->next_due());

    Clock::log.clear();
    start("routine");
    frames(1);
    EXPECT_NEAR(*engine->next_due(), engine->time() + 7.5, 1e-6) << "its wait of 7.5 s";
    until(engine->time() + 7.5);
    EXPECT_EQ(times_of("routine waited").size(), 1u);
    EXPECT_DOUBLE_EQ(*engine->next_due(), engine->time()) << "it waits for the next frame";
}

TEST_F(Loop, CallsDueInOneFrameRunEarliestFirstAndTiesInTheOrderAsked) {
    start("idle");
    frames(1);
    // More calls than a small-range sort handles by insertion, so an unstable sort shows.
    constexpr int kCalls = 40;
    const double now = engine->time();
    std::vector<int> ran;
    for (int i = 0; i < kCalls; ++i) {
        // Remainders 0, 1 and 2 give delays of 0.008, 0.004 and 0 s, all below the frame's 0.0167
        // s, so the calls are asked for in a different order from the one they are due in.
        const double due = now + 0.004 * (2 - i % 3);  // all within the next frame
        engine->scheduler().call_at(
            {}, due, [&ran, i] { ran.push_back(i); }, "call " + std::to_string(i));
    }
    frames(1);
    std::vector<int> expected;
    // Remainder 2 is due first, so the order is 2, 5, 8 and on, then 1, 4, 7, then 0, 3, 6; inside
    // a group the order asked is kept.
    for (int lateness : {2, 1, 0}) {
        for (int i = 0; i < kCalls; ++i) {
            if (i % 3 == lateness) expected.push_back(i);
        }
    }
    EXPECT_EQ(ran, expected);
}

TEST_F(Loop, RoutinesWaitSecondsAndFramesThenTheirSceneLoadTakesEffect) {
    start("routine");
    until(9);
    EXPECT_NEAR(times_of("routine begins").at(0), 0.0, 1e-9);
    EXPECT_NEAR(times_of("routine waited").at(0), 7.5, 1e-6);
    EXPECT_NEAR(times_of("routine next frame").at(0), 7.5 + kFrame, 1e-6);
    EXPECT_EQ(engine->active_scene(), "Next");
}

TEST_F(Loop, LeavingASceneEndsItsRoutinesDelayedCallsAndTweens) {
    start("routine");
    pk::SceneObject& clock = *engine->find("clock");
    clock.get<Clock>().invoke("Tick", 3.0f);
    engine->tweens().start(clock, pk::move_to({100, {}, {}}).over(5));
    // At 1 s the call due at 3 s, the 5 s tween and the 7.5 s wait are all unfinished, so the zero
    // counts below come from leaving the scene and not from their running out.
    until(1);
    engine->load_scene("Next");
    frames(1);
    EXPECT_EQ(engine->tweens().count(), 0u);
    EXPECT_EQ(engine->scheduler().pending(), 0u);
    // Runs past 3 s and 7.5 s, when the dropped call and routine would have logged.
    until(10);
    EXPECT_TRUE(times_of("tick").empty());
    EXPECT_TRUE(times_of("routine waited").empty());
}

TEST_F(Loop, BackgroundLoadsTakeEffectOneFrameAfterLoadsAtOnce) {
    start("none");
    engine->load_scene("Next");
    frames(1);
    EXPECT_EQ(engine->active_scene(), "Next");
    start("none");
    engine->load_scene_in_background("Next");
    frames(1);
    // The old scene is still active after one frame, where load_scene has already switched; the
    // second frame brings the change.
    EXPECT_EQ(engine->active_scene(), "S_none");
    frames(1);
    EXPECT_EQ(engine->active_scene(), "Next");
}

TEST_F(Loop, AFaultAbandonsOnlyItsStepWithOneLineAndTheGameGoesOn) {
    start("fault");
    until(3.5);
    // Runs at 1, 2 and 3 s: a fault ends that run of Lookup but not its repetition.
    EXPECT_EQ(times_of("lookup").size(), 3u);
    EXPECT_TRUE(times_of("after lookup").empty());
    EXPECT_EQ(faults(), 3);
    bool named = false;
    // One single line must carry the event, scene, object and component together; finding them
    // spread over several lines does not count.
    for (auto& line : engine->trace().lines()) {
        if (line.find("\"event\":\"fault\"") != std::string::npos &&
            line.find("scene S_fault") != std::string::npos &&
            line.find("object clock") != std::string::npos &&
            line.find("Clock") != std::string::npos) {
            named = true;
        }
    }
    EXPECT_TRUE(named) << (engine->trace().lines().empty() ? "" : engine->trace().lines().back());
}

TEST_F(Loop, AMissingOrBrokenSceneIsRefusedAndTheCurrentOneKeepsRunning) {
    start("repeat");
    // Valid JSON whose component type is not registered, so it is refused for its content, while
    // "DoesNotExist" has no file at all. Each adds one fault.
    scene("Broken",
          "{\"objects\": [\n  {\"name\": \"x\", \"components\": [{\"type\": \"Nope\"}]}\n]}");
    engine->load_scene("Broken");
    frames(1);
    engine->load_scene("DoesNotExist");
    frames(1);
    EXPECT_EQ(engine->active_scene(), "S_repeat");
    EXPECT_EQ(faults(), 2);
    // The first repeat is due at 4 s and the next at 12 s, so one tick by 5 s shows the refused
    // loads left the running scene's calls in place.
    until(5);
    EXPECT_EQ(times_of("tick").size(), 1u);
}

TEST_F(Loop, APiecePlacedByItsCreatorInTheSameFrameStartsFromThatPlace) {
    start("none");
    pk::SceneObject& source = *engine->find("clock");
    pk::SceneObject& copy = engine->copy(source, nullptr);
    // Moved after copy() returns but before any frame; on_start must wait for the next frame to
    // see this place.
    copy.set_local_position({-295, 100, 0});
    frames(1);
    EXPECT_EQ(copy.get<Clock>().position_at_start, (pk::Vec3{-295, 100, 0}));
}

}  // namespace
