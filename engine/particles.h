// Particle effects: a burst or a short stream of small sprites with a start colour, drawn in
// the draw list like sprites. Star bursts, splashes and juice streams are built on it.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace pk {

class Particles : public Component {
    PK_COMPONENT(Particles)
public:
    std::string picture = "fx/star";
    Colour start_colour;
    bool play_on_start = true;
    int burst = 20;          // particles emitted at once when played
    float rate = 0;          // particles per second while streaming (0: burst only)
    float duration = 0.5f;   // seconds a stream lasts
    float lifetime = 0.8f;   // seconds a particle lives
    float speed = 300;       // layout units per second (random up to this)
    float spread = 360;      // degrees of the emission fan, centred on `direction`
    float direction = 90;    // degrees, 90 is up
    float gravity = 0;       // layout units per second squared, downwards
    float size = 24;         // layout units
    float end_size = 0;      // size at the end of life
    int order = 50;
    bool fade = true;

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
    };
    const std::vector<Particle>& live() const { return particles_; }

private:
    void emit(int count);
    std::vector<Particle> particles_;
    bool streaming_ = false;
    double stream_until_ = 0;
    float stream_carry_ = 0;
};

}  // namespace pk
