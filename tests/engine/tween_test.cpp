// Tweens: to / from / by, axes left out, local and world space, loops, eases, completion,
// alpha over a subtree, stop and a target that goes away.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "engine/text.h"
#include "engine_fixture.h"

namespace {

using pk::testing::EngineFixture;

// Runs tweens on a child object and checks its values at chosen game times. Each test starts
// tweens through the engine's tween list, steps frames with the fixture's until, then reads the
// object back. The parent is moved by 100 and scaled by 2, so local and world results differ and a
// mix-up of the two shows. The fixture base is built before the members, which is why they can
// already use the engine to create their objects.
struct Tw : ::testing::Test, EngineFixture {
    pk::SceneObject& parent = engine->world().create("parent", nullptr);
    pk::SceneObject& obj = engine->world().create("obj", &parent);
    Tw() {
        parent.set_local_position({100, 0, 0});
        parent.set_local_scale({2, 2, 1});
    }
};

TEST_F(Tw, ToFromAndByWithTheirDefaultsAndKeptAxes) {
    obj.set_local_position({10, 20, 3});
    // Only x is given, so y and z must keep 20 and 3. Halfway through a linear second, x is 10 +
    // (50 - 10) / 2 = 30.
    engine->tweens().start(obj,
                           pk::move_to({50, {}, {}}).over(1).eased(pk::Ease::Linear).in_local());
    until(0.5);
    EXPECT_NEAR(obj.local_position().x, 30, 1e-3);
    EXPECT_EQ(obj.local_position().y, 20);
    EXPECT_EQ(obj.local_position().z, 3);
    until(1.01);
    EXPECT_NEAR(obj.local_position().x, 50, 1e-4);

    // From: jumps at once, runs back to the current value.
    obj.set_local_scale({30, 30, 1});
    engine->tweens().start(obj,
                           pk::scale_from({0, 0, {}}).over(0.5f).eased(pk::Ease::Linear).after(1));
    // Checked before any frame has run: the one second delay holds back the motion, not the jump
    // to the start value. The z left out stays 1.
    EXPECT_EQ(obj.local_scale(), (pk::Vec3{0, 0, 1}));
    until(engine->time() + 1.25);
    // 1.25 seconds in, the delay has used 1 and the remaining 0.25 is half of the 0.5 duration, so
    // the scale is half of 30.
    EXPECT_NEAR(obj.local_scale().x, 15, 0.3);
    until(engine->time() + 1);
    EXPECT_EQ(obj.local_scale(), (pk::Vec3{30, 30, 1}));

    // By: scale multiplies, rotate-by is a fraction of a turn, move-by goes along own axes.
    obj.set_local_rotation(90);
    // Scale and rotation tweens run side by side on one object. The expected ends are 30 * 1.1 =
    // 33 and 90 + 0.02 * 360 = 97.2 degrees.
    engine->tweens().start(obj, pk::scale_by({1.1f, 1.1f, {}}).over(1));
    engine->tweens().start(obj, pk::rotate_by(0.02f).over(1));
    until(engine->time() + 1.1);
    EXPECT_NEAR(obj.local_scale().x, 33, 1e-3);
    EXPECT_NEAR(obj.local_rotation(), 90 + 7.2, 1e-3);
    // Back from 97.2 to an exact quarter turn, otherwise the move would also have a world y part.
    obj.set_local_rotation(90);
    const pk::Vec3 before = obj.position();
    engine->tweens().start(obj, pk::move_by({{}, 1, {}}).over(1));
    until(engine->time() + 1.1);
    // Its own y axis after a quarter turn points along world -x, scaled by the object (33)
    // and its parent (2).
    EXPECT_NEAR(obj.position().x - before.x, -66, 0.01);
    EXPECT_NEAR(obj.position().y - before.y, 0, 0.01);
}

TEST_F(Tw, DefaultEaseIsOutExpoAndDelaysHoldTheStartValueUntilDue) {
    obj.set_position({0, 0, 0});
    engine->tweens().start(obj, pk::move_to({100, {}, {}}).after(2));
    until(1.9);
    EXPECT_EQ(obj.position().x, 0);
    obj.set_position({50, 0, 0});  // the start value is taken when the delay has passed
    until(2.5);
    // The tween became due at 2, so time 2.5 is halfway through the default duration of one
    // second. It runs from the 50 set during the delay, not from the 0 at the time of the start
    // call.
    const float expected = 50 + 50 * pk::ease(pk::Ease::OutExpo, 0.5f);
    EXPECT_NEAR(obj.position().x, expected, 0.01);
}

TEST_F(Tw, LoopsRestartOrPingPongAndNeverComplete) {
    int completions = 0;
    obj.set_local_position({0, 0, 0});
    engine->tweens().start(obj, pk::move_to({{}, 10, {}})
                                    .over(2)
                                    .eased(pk::Ease::Linear)
                                    .in_local()
                                    .looping(pk::TweenLoop::PingPong)
                                    .then([&] { ++completions; }));
    // Each leg takes 2 seconds, so at 3 the way back is half done, and at 4 the object is at its
    // start again.
    until(3);
    EXPECT_NEAR(obj.local_position().y, 5, 1e-3);  // on its way back
    until(4);
    EXPECT_NEAR(obj.local_position().y, 0, 1e-3);
    pk::SceneObject& other = engine->world().create("other", nullptr);
    engine->tweens().start(other, pk::move_to({{}, 40, {}})
                                      .over(1.5f)
                                      .eased(pk::Ease::Linear)
                                      .looping(pk::TweenLoop::Restart));
    until(engine->time() + 2.25);
    // 2.25 seconds is one full pass of 1.5 plus 0.75, half of the second pass, hence 20 of 40. One
    // frame moves about 0.44, so the tolerance allows for a single frame.
    EXPECT_NEAR(other.position().y, 20, 0.5);
    EXPECT_EQ(completions, 0);
}

TEST_F(Tw, CompletionRunsOnceAfterTheFinalValueIsInPlace) {
    // Starts at a value the scale never takes, so 0 can only come from the callback reading the
    // finished scale.
    float seen = -1;
    int calls = 0;
    engine->tweens().start(obj, pk::scale_to({0, 0, {}}).over(0.5f).then([&] {
        seen = obj.local_scale().x;
        ++calls;
    }));
    until(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 0);
}

TEST_F(Tw, AlphaFadesTheWholeSubtreeFromEachRenderersOwnAlpha) {
    auto& face = engine->world().create("face", &obj);
    obj.add<pk::Sprite>().colour = {1, 1, 1, 1};
    face.add<pk::Sprite>().colour = {0, 0, 0, 0.5f};
    auto& label = engine->world().create("label", &face);
    label.add<pk::Text>().colour.a = 0.8f;
    engine->tweens().start(obj, pk::fade_from(0).over(1).eased(pk::Ease::Linear));
    // The start alpha reaches a child's renderer at once, before a frame is stepped.
    EXPECT_EQ(face.get<pk::Sprite>().colour.a, 0);
    until(0.5);
    EXPECT_NEAR(obj.get<pk::Sprite>().colour.a, 0.5, 1e-3);
    // Each renderer heads for its own alpha: halfway gives 0.5 * 0.5 = 0.25 here and 0.8 * 0.5 =
    // 0.4 for the text a level deeper.
    EXPECT_NEAR(face.get<pk::Sprite>().colour.a, 0.25, 1e-3);
    EXPECT_NEAR(label.get<pk::Text>().colour.a, 0.4, 1e-3);
    until(1.1);
    EXPECT_NEAR(face.get<pk::Sprite>().colour.a, 0.5, 1e-5);
    engine->tweens().start(obj, pk::fade_to(0).over(1).eased(pk::Ease::Linear).after(6));
    until(engine->time() + 7.1);
    EXPECT_EQ(obj.get<pk::Sprite>().colour.a, 0);
    EXPECT_EQ(label.get<pk::Text>().colour.a, 0);
}

TEST_F(Tw, StopAllAndAVanishedTargetDropTheirTweens) {
    engine->tweens().start(obj, pk::move_to({500, {}, {}}).over(2));
    engine->tweens().start(obj, pk::scale_to({5, {}, {}}).over(2));
    engine->tweens().start(parent, pk::move_to({0, {}, {}}).over(2));
    engine->tweens().stop_all(obj);
    // The one left is the parent's: stopping an object does not reach up to its parent.
    EXPECT_EQ(engine->tweens().count(), 1u);
    // Stopping one property leaves the object's other tweens running.
    engine->tweens().start(obj, pk::move_to({500, {}, {}}).over(2));
    engine->tweens().start(obj, pk::scale_to({5, {}, {}}).over(2).eased(pk::Ease::Linear));
    // Local, because the parent's own move is still running and would shift the world position.
    const pk::Vec3 before = obj.local_position();
    engine->tweens().stop(obj, pk::TweenProperty::Move);
    until(engine->time() + 1);
    EXPECT_EQ(obj.local_position().x, before.x);
    EXPECT_GT(obj.local_scale().x, 1.5f);
    engine->tweens().stop_all(obj);
    engine->tweens().start(obj, pk::move_to({500, {}, {}}).over(2));
    engine->destroy(parent);  // takes obj with it
    // The parent's 2 second tween is only about half done, so a count of 0 means both tweens were
    // dropped with their targets rather than finished.
    frames(2);
    EXPECT_EQ(engine->tweens().count(), 0u);
}

}  // namespace
