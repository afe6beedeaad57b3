// Particle effects: a burst or a short stream of small sprites with a start colour, drawn in
// the draw list like sprites. Star bursts, splashes and juice streams are built on it.
// Particles leave from the object's world position and then move in world space, so a
// moving emitter leaves a trail; every random draw comes from the engine's generator.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace pk {

// Caps on what a file (or code) may ask of an effect: at most kMaxBurst + kMaxRate *
// kMaxLifetime particles live at once, each at most kMaxSize across.
inline constexpr int kMaxParticleBurst = 1000;
inline constexpr float kMaxParticleRate = 1000;    // per second
inline constexpr float kMaxParticleLifetime = 30;  // seconds
inline constexpr float kMaxParticleSize = 2000;    // layout units
inline constexpr float kMaxParticleSpeed = 10000;  // layout units per second
inline constexpr float kMaxParticleGravity = 100000;

class Particles final : public Component {
    PK_COMPONENT(Particles)
public:
    std::string picture = "fx/star";
    Colour start_colour;
    bool play_on_start = true;
    int burst = 20;         // particles emitted at once when played
    float rate = 0;         // particles per second while streaming (0: burst only)
    float duration = 0.5f;  // seconds a stream lasts
    float lifetime = 0.8f;  // seconds a particle lives
    float speed = 300;      // layout units per second (random up to this)
    float spread = 360;     // degrees of the emission fan, centred on `direction`
    float direction = 90;   // degrees, 90 is up
    float gravity = 0;      // layout units per second squared, downwards
    float size = 24;        // layout units
    float end_size = 0;     // size at the end of life
    int order = 50;
    bool fade = true;

    // Starts again from nothing: the burst at once, then the stream for `duration` seconds.
    void play();
    void set_start_colour(Colour c) { start_colour = c; }
    bool alive() const { return !particles_.empty() || streaming_; }

    void on_start() override;
    void on_attach() override;
    void on_detach() override;
    void update(double now, float dt);

    struct Particle {
        Vec2 position, velocity;
        float age, rotation, spin;
        Colour colour;
        double born;  // game time; the age is taken from it so lifetimes end on time
    };
    const std::vector<Particle>& live() const { return particles_; }

private:
    void emit(int count, Vec2 at);
    std::vector<Particle> particles_;
    bool streaming_ = false;
    double stream_until_ = 0;
    double streamed_to_ = 0;   // game time up to which the stream has emitted
    double simulated_to_ = 0;  // game time up to which the live particles have moved
    float stream_carry_ = 0;   // the fraction of a particle owed to the next frame
};

}  // namespace pk
