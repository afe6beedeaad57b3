// Particle effects: a burst's count and lifetime, a stream's rate, the fan of directions,
// gravity, world-space motion, start-colour tints, restarts and repeatable runs by seed.
#include "engine/particles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"

namespace {

using pk::testing::EngineFixture;

constexpr double kFrame = 1.0 / 60.0;

struct FxWorld : EngineFixture {
    int scenes = 0;
    explicit FxWorld(std::uint64_t seed = 1) : EngineFixture(seed) {}
    // An emitter under a moved, scaled parent: particles start at its world position.
    pk::Particles& emitter(const std::string& fields) {
        // Scenes are read once per name: each emitter gets its own.
        const std::string name = "Fx" + std::to_string(++scenes);
        scene(
            name,
            R"({"objects": [{"name": "parent", "position": [100, 50, 0], "scale": [3, 3, 1], "children": [
            {"name": "fx", "position": [10, 0, 0], "components": [{"type": "Particles")" +
                fields + "}]}]}]}");
        EXPECT_TRUE(engine->load_scene_now(name));
        frames(1);  // starts: plays on start
        return engine->find("fx")->get<pk::Particles>();
    }
};

struct Fx : ::testing::Test, FxWorld {};

TEST_F(Fx, ABurstEmitsItsCountAtTheEmitterAndAllAreGoneAfterTheirLifetime) {
    pk::Particles& fx = emitter(R"(, "burst": 25, "lifetime": 0.5, "speed": 200)");
    ASSERT_EQ(fx.live().size(), 25u);
    for (const auto& p : fx.live()) {
        EXPECT_EQ(p.position, (pk::Vec2{130, 50}));
        EXPECT_LE(std::hypot(p.velocity.x, p.velocity.y), 200 + 1e-3);
    }
    const double t0 = engine->time();
    until(t0 + 0.5 - kFrame);
    EXPECT_EQ(fx.live().size(), 25u);
    EXPECT_TRUE(fx.alive());
    until(t0 + 0.5);
    EXPECT_TRUE(fx.live().empty());
    EXPECT_FALSE(fx.alive());

    // play() starts over, also in the middle of a run.
    fx.play();
    frames(3);
    fx.play();
    EXPECT_EQ(fx.live().size(), 25u);
    for (const auto& p : fx.live()) EXPECT_EQ(p.age, 0);
}

TEST_F(Fx, AStreamEmitsItsRateForItsDuration) {
    pk::Particles& fx = emitter(R"(, "burst": 0, "rate": 48, "duration": 1.5, "lifetime": 10)");
    EXPECT_TRUE(fx.live().empty());
    const double t0 = engine->time();
    until(t0 + 0.5);
    EXPECT_NEAR(static_cast<double>(fx.live().size()), 24, 1);
    until(t0 + 3);
    EXPECT_NEAR(static_cast<double>(fx.live().size()), 72, 1);
    EXPECT_TRUE(fx.alive());
    until(t0 + 12);
    EXPECT_FALSE(fx.alive());
}

TEST_F(Fx, ParticlesFlyInTheFanAroundTheDirectionAndFallWithGravity) {
    // Spread 60 around 90 (up): every particle leaves between 60 and 120 degrees.
    pk::Particles& fan =
        emitter(R"(, "burst": 200, "spread": 60, "direction": 90, "speed": 100, "lifetime": 5)");
    for (const auto& p : fan.live()) {
        const float angle = std::atan2(p.velocity.y, p.velocity.x) / pk::kDegToRad;
        EXPECT_GE(angle, 60 - 1e-3);
        EXPECT_LE(angle, 120 + 1e-3);
    }

    // Dropped from rest under gravity, in world space: moving the emitter afterwards leaves
    // the particle's path alone.
    pk::Particles& shot = emitter(
        R"(, "burst": 1, "spread": 0, "direction": 0, "speed": 0, "gravity": 120, "lifetime": 5)");
    const pk::Vec2 start = shot.live()[0].position;
    engine->find("parent")->set_position({-400, -400, 0});
    const double t0 = engine->time();
    until(t0 + 1);
    const pk::Particles::Particle& p = shot.live()[0];
    EXPECT_EQ(p.position.x, start.x);
    EXPECT_NEAR(p.velocity.y, -120, 1e-2);
    EXPECT_NEAR(p.position.y, start.y - 60, 1.5);  // ½ g t², to the integration step
}

TEST_F(Fx, ColoursAreTheStartColourWithALittleBrightness) {
    pk::Particles& fx = emitter(R"(, "burst": 100, "start_colour": [1, 0.5, 0, 0.6])");
    float lowest = 1, highest = 0;
    for (const auto& p : fx.live()) {
        EXPECT_GE(p.colour.r, 0.9f);
        EXPECT_LE(p.colour.r, 1.0f);
        EXPECT_NEAR(p.colour.g, 0.5f, 0.05f + 1e-6f);
        EXPECT_EQ(p.colour.b, 0);
        EXPECT_EQ(p.colour.a, 0.6f);
        lowest = std::min(lowest, p.colour.g);
        highest = std::max(highest, p.colour.g);
    }
    EXPECT_GT(highest - lowest, 0.02f);

    // A colour set by game code before play() tints the next run.
    fx.set_start_colour({0, 0, 1, 1});
    fx.play();
    for (const auto& p : fx.live()) {
        EXPECT_EQ(p.colour.r, 0);
        EXPECT_EQ(p.colour.g, 0);
        EXPECT_GE(p.colour.b, 0.9f);
    }
}

TEST(Particles, TheSameSeedGivesTheSameParticles) {
    FxWorld once(7), again(7);
    pk::Particles& fx = once.emitter(R"(, "burst": 10, "gravity": 50)");
    once.frames(10);
    const auto first = fx.live();
    pk::Particles& other = again.emitter(R"(, "burst": 10, "gravity": 50)");
    again.frames(10);
    ASSERT_EQ(other.live().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(other.live()[i].position, first[i].position);
        EXPECT_EQ(other.live()[i].colour, first[i].colour);
    }
}

}  // namespace
