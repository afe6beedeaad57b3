// Hostile scene, template and controller files: numbers out of range, nesting past the
// stated depth, templates that include each other, and values past the caps. Each is refused
// with its file and line (and object where there is one); nothing stops the game.
#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/animation_controller.h"
#include "engine/camera.h"
#include "engine/particles.h"
#include "engine/pointer.h"
#include "engine/routine.h"
#include "engine/scene_file.h"
#include "engine_fixture.h"

namespace {

using pk::testing::EngineFixture;

TEST(BadFiles, TemplatesThatIncludeThemselvesAreRefusedNamingTheCycle) {
    EngineFixture f;
    f.resource("Prefab/Self",
               R"({"objects": [{"name": "self", "children": [{"template": "Prefab/Self"}]}]})");
    f.resource("Prefab/A",
               R"({"objects": [{"name": "a", "children": [{"template": "Prefab/B"}]}]})");
    f.resource(
        "Prefab/B",
        "{\"objects\": [{\"name\": \"b\", \"children\": [\n\n  {\"template\": \"Prefab/A\"}]}]}");
    f.scene("Loop", R"({"objects": [{"name": "Canvas", "children": [{"template": "Prefab/A"}]}]})");
    f.scene("SelfLoop", R"({"objects": [{"template": "Prefab/Self"}]})");
    f.scene("Fine", R"({"objects": [{"name": "fine"}]})");
    auto& e = *f.engine;
    // Fine is loaded first so that the refused loads have a running scene to leave in place; the
    // check on active_scene and the find at the end rely on it.
    ASSERT_TRUE(e.load_scene_now("Fine"));
    EXPECT_FALSE(e.load_scene_now("Loop"));
    EXPECT_FALSE(e.load_scene_now("SelfLoop"));
    EXPECT_EQ(e.active_scene(), "Fine");
    // Copied at run time, as a game copies a star burst: the step is refused, the game goes on.
    EXPECT_FALSE(e.guarded(nullptr, "test", [&] { e.instantiate("Prefab/B", nullptr); }));
    // Three steps are refused, in this order: the load of Loop, the load of SelfLoop and the
    // instantiate. The indices below follow that order.
    std::vector<std::string> lines;
    for (auto& l : e.trace().lines())
        if (l.find("\"event\":\"fault\"") != std::string::npos) lines.push_back(l);
    ASSERT_EQ(lines.size(), 3u);
    // Trace lines are JSON, so a quote inside a message is stored with a backslash, hence the
    // doubled escapes. Loading enters A, then B, and the cycle closes where B asks for A again, so
    // the fault names B's file.
    EXPECT_NE(lines[0].find("Prefab/B.json:3: object \\\"b\\\": templates include each other: "
                            "Prefab/A -> Prefab/B -> Prefab/A"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("Prefab/Self -> Prefab/Self"), std::string::npos) << lines[1];
    // Entered from B, the same cycle is told from B: the chain begins with the template that was
    // asked for.
    EXPECT_NE(lines[2].find("Prefab/B -> Prefab/A -> Prefab/B"), std::string::npos) << lines[2];
    f.frames(3);
    EXPECT_TRUE(e.find("fine"));
}

TEST(BadFiles, ObjectsNestedThroughTemplatesPastTheDepthAreRefused) {
    EngineFixture f;
    // Forty templates, each one object holding the next: no file is deep, the tree is.
    for (int i = 0; i < 40; ++i)
        f.resource("Deep/T" + std::to_string(i),
                   i == 39 ? R"({"objects": [{"name": "last"}]})"
                           : R"({"objects": [{"name": "t", "children": [{"template": "Deep/T)" +
                                 std::to_string(i + 1) + R"("}]}]})");
    // Deep starts at T0 and would nest 40 objects, T0 to T39, against a limit of 32. Shallow
    // starts at T10 and nests 30, so the same files load when entered further down.
    f.scene("Deep", R"({"objects": [{"template": "Deep/T0"}]})");
    f.scene("Shallow", R"({"objects": [{"template": "Deep/T10"}]})");
    EXPECT_FALSE(f.engine->load_scene_now("Deep"));
    EXPECT_NE(f.engine->trace().lines().back().find("objects nest deeper than 32 levels"),
              std::string::npos)
        << f.engine->trace().lines().back();
    EXPECT_TRUE(f.engine->load_scene_now("Shallow"));
}

TEST(BadFiles, ControllersWithNumbersOrNestingOutOfRangeAreRefused) {
    // 1e400 overflows even a double and is quoted as written. 1e300 fits a double but not a float,
    // whose largest value is about 3.4e38, and -1e39 is past that limit on the negative side. The
    // last case puts 30000 nested brackets in "ease" and must be answered by the depth message,
    // not by a complaint about the ease.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"states": {"s": {"duration": 1e400}}})", "the number 1e400 is too large"},
        {R"({"states": {"s": {"duration": 1e300}}})", "a number is too large"},
        {R"({"states": {"s": {"duration": 1, "tracks": [{"property": "rotation", "keys": [[0, -1e39]]}]}}})",
         "a number is too large"},
        {"{\"states\": {\"s\": {\"duration\": 1, \"tracks\": [{\"property\": \"rotation\", "
         "\"ease\": " +
             std::string(30000, '[') + std::string(30000, ']') + "}]}}}",
         "nested deeper than 64 levels"},
    };
    for (const auto& [text, message] : cases) {
        try {
            pk::parse_animation_controller(text);
            // The text is cut because the nested case runs to over 60000 characters.
            ADD_FAILURE() << text.substr(0, 80) << ": accepted";
        } catch (const pk::ControllerError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(BadFiles, AnObjectCopiedIntoItselfCopiesWhatItWas) {
    EngineFixture f;
    f.scene(
        "S",
        R"({"objects": [{"name": "a", "children": [{"name": "b", "children": [{"name": "c"}]}]}]})");
    ASSERT_TRUE(f.engine->load_scene_now("S"));
    pk::SceneObject& a = *f.engine->find("a");
    pk::SceneObject& c = *f.engine->find("c");
    pk::SceneObject& into_self = f.engine->copy(a, &a);
    // By now a holds b and the first copy, so six objects are copied into c, which is itself
    // inside a.
    pk::SceneObject& into_child = f.engine->copy(a, &c);
    EXPECT_EQ(into_self.path(), "a/a");
    EXPECT_EQ(into_self.children().size(), 1u);  // b, not the copy itself
    EXPECT_TRUE(into_self.child("b/c"));
    EXPECT_EQ(into_self.child("b/c")->children().size(), 0u);
    // The second copy holds b and the first copy, both as they were before it began.
    EXPECT_EQ(into_child.path(), "a/b/c/a");
    EXPECT_EQ(into_child.children().size(), 2u);
    // The original c has gained the copy as a child; the c inside the copy must not have, or the
    // copying would be following its own output.
    EXPECT_EQ(into_child.child("b/c")->children().size(), 0u);
    EXPECT_EQ(f.engine->world().object_count(), 3u + 3u + 6u);
}

// Throws what its mode names, at the boundary its mode names.
class Thrower : public pk::Component {
    PK_COMPONENT(Thrower)
public:
    // Filled from the scene file through describe(). A `when` of "press" matches no hook below,
    // since there the object's press list calls Throw; a `what` other than "bad_alloc" or "logic"
    // gives a runtime_error.
    std::string when, what;
    // Static, so it outlives each case's engine and the test has to set it back to 0.
    static int ticks;
    [[noreturn]] void Throw() {
        if (what == "bad_alloc") throw std::bad_alloc();
        if (what == "logic") throw std::logic_error("a logic error");
        throw std::runtime_error("a runtime error");
    }
    // The wait comes before the throw, so the exception leaves the coroutine when it is resumed,
    // not during on_start.
    pk::Routine Thrown() {
        co_await pk::next_frame();
        Throw();
    }
    void on_start() override {
        if (when == "start") Throw();
        if (when == "invoke") invoke("Throw", 0.1f);
        if (when == "routine") start_routine(Thrown());
    }
    void on_frame() override {
        ++ticks;
        // ticks is raised before the throw and passes 2 only once, so this mode faults once and
        // the count still goes on.
        if (when == "frame" && ticks == 2) Throw();
    }
};
int Thrower::ticks = 0;

// The names given here are the ones the scene's JSON and invoke() use, so a renamed field or
// method has to change there too.
const pk::TypeInfo& Thrower::describe() {
    static const pk::TypeInfo info = pk::describe<Thrower>("Thrower")
                                         .field("when", &Thrower::when)
                                         .field("what", &Thrower::what)
                                         .method("Throw", &Thrower::Throw)
                                         .build();
    return info;
}

TEST(BadFiles, EveryExceptionAtEveryBoundaryIsOneFaultLineAndTheGameGoesOn) {
    const std::pair<const char*, const char*> cases[] = {{"start", "bad_alloc"},
                                                         {"frame", "logic"},
                                                         {"invoke", "runtime"},
                                                         {"routine", "bad_alloc"},
                                                         {"press", "logic"}};
    for (const auto& [when, what] : cases) {
        EngineFixture f;
        // The type has to be known before a scene naming it is loaded, and is added again for each
        // case because each has its own engine.
        f.engine->registry().add(Thrower::describe());
        f.scene("S", std::string(R"({"objects": [
            {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 400}]},
            {"name": "t", "components": [{"type": "CircleCollider", "radius": 50},
              {"type": "Thrower", "when": ")") +
                         when + R"(", "what": ")" + what + R"("}],
             "press": [{"component": "Thrower", "method": "Throw"}]}]})");
        Thrower::ticks = 0;
        ASSERT_TRUE(f.engine->load_scene_now("S"));
        f.frames(2);
        if (std::string(when) == "press") {
            // The object t sits at the world origin, the middle of its collider, so the origin's
            // screen point hits it.
            const pk::Vec3 at = f.engine->main_camera().world_to_screen({0, 0, 0});
            f.engine->pointer().press({at.x, at.y});
            f.frames(1);
            f.engine->pointer().release();
        }
        f.frames(20);
        EXPECT_EQ(f.faults(), 1) << when << " " << what;
        EXPECT_NE(f.engine->trace().lines().size(), 0u);
        EXPECT_GE(Thrower::ticks, 20) << when << ": the frames go on";
    }
}

TEST(BadFiles, ParticleCountsSetByCodeAreHeldToTheCap) {
    EngineFixture f;
    f.scene(
        "S",
        R"({"objects": [{"name": "fx", "components": [{"type": "Particles", "play_on_start": false}]}]})");
    ASSERT_TRUE(f.engine->load_scene_now("S"));
    auto& p = f.engine->find("fx")->get<pk::Particles>();
    // Set while the effect is idle, as play_on_start is false, so play() begins with these values
    // already in place.
    p.burst = INT_MAX;
    p.rate = 1e30f;
    p.lifetime = 1e30f;
    p.duration = 1e30f;
    p.play();
    f.frames(2);
    // The burst, and the stream at its cap of 1000 a second for two frames.
    EXPECT_GE(p.live().size(), std::size_t{1000});
    // Two frames at 60 a second of a 1000-a-second stream add about 33 particles; 40 leaves a
    // little room.
    EXPECT_LE(p.live().size(), std::size_t{1000} + 40u);
    EXPECT_EQ(f.faults(), 0);
}

}  // namespace
