// Particle effects: emission (burst and stream), motion under gravity with spin, ageing and
// removal. Size, end size and fade are applied by the draw list from each particle's age.
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_host.h"
#include "engine/game_time.h"

namespace pk {

const TypeInfo& Particles::describe() {
    static const TypeInfo info =
        pk::describe<Particles>("Particles")
            .field("picture", &Particles::picture)
            .refers_to(FieldRole::Picture)
            .field("start_colour", &Particles::start_colour, {0, 1})
            .field("play_on_start", &Particles::play_on_start)
            .field("burst", &Particles::burst, {0, kMaxParticleBurst})
            .field("rate", &Particles::rate, {0, kMaxParticleRate})
            .field("duration", &Particles::duration, {0, 1e6})
            .field("lifetime", &Particles::lifetime, {0, kMaxParticleLifetime})
            .field("speed", &Particles::speed, {0, kMaxParticleSpeed})
            .field("spread", &Particles::spread, {0, 360})
            .field("direction", &Particles::direction)
            .field("gravity", &Particles::gravity, {-kMaxParticleGravity, kMaxParticleGravity})
            .field("size", &Particles::size, {0, kMaxParticleSize})
            .field("end_size", &Particles::end_size, {0, kMaxParticleSize})
            .field("order", &Particles::order)
            .field("fade", &Particles::fade)
            .method("Play", &Particles::play)
            .build();
    return info;
}

void Particles::play() {
    // Values set by code are held to the caps a file is held to.
    burst = std::clamp(burst, 0, kMaxParticleBurst);
    rate = std::clamp(rate, 0.0f, kMaxParticleRate);
    lifetime = std::clamp(lifetime, 0.0f, kMaxParticleLifetime);
    duration = std::max(duration, 0.0f);
    size = std::clamp(size, 0.0f, kMaxParticleSize);
    end_size = std::clamp(end_size, 0.0f, kMaxParticleSize);
    const double now = host_of(engine()).time();
    particles_.clear();
    // Room for everything that can be alive at once, so the frames never grow the list.
    const float stream_live = rate > 0 ? std::ceil(rate * std::min(lifetime, duration)) : 0;
    particles_.reserve(static_cast<std::size_t>(burst) + static_cast<std::size_t>(stream_live) + 1);
    simulated_to_ = now;
    streaming_ = rate > 0 && duration > 0;
    stream_until_ = now + duration;
    streamed_to_ = now;
    stream_carry_ = 0;
    const Vec3 at = object().position();
    emit(burst, {at.x, at.y});
}

void Particles::emit(int count, Vec2 at) {
    Random& random = engine().random();
    const double now = host_of(engine()).time();
    for (int i = 0; i < count; ++i) {
        const float angle = (direction + random.range(-spread / 2, spread / 2)) * kDegToRad;
        const float v = random.range(0.0f, speed);
        // A little brightness each, so a burst of one colour does not look flat.
        const float bright = random.range(0.9f, 1.1f);
        Particle p;
        p.position = at;
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.age = 0;
        p.born = now;
        p.rotation = random.range(0.0f, 360.0f);
        p.spin = random.range(-180.0f, 180.0f);
        p.colour = {std::min(1.0f, start_colour.r * bright),
                    std::min(1.0f, start_colour.g * bright),
                    std::min(1.0f, start_colour.b * bright), start_colour.a};
        particles_.push_back(p);
    }
}

void Particles::on_start() {
    if (play_on_start) play();
}

void Particles::on_attach() {
    host_of(engine()).add_particles(this);
}

void Particles::on_detach() {
    host_of(engine()).remove_particles(this);
    particles_.clear();
    streaming_ = false;
}

// Moves by game time since the last step rather than by the frame's dt, so particles born
// by play() earlier in this frame have not aged yet.
void Particles::update(double now, float /*dt*/) {
    if (!object().active()) {
        // A hidden effect is over, as it would be had it played out unseen.
        particles_.clear();
        streaming_ = false;
        return;
    }
    const float step = static_cast<float>(now - simulated_to_);
    simulated_to_ = now;
    if (step > 0) {
        for (Particle& p : particles_) {
            p.age = static_cast<float>(now - p.born);
            p.velocity.y -= gravity * step;
            p.position = p.position + p.velocity * step;
            p.rotation += p.spin * step;
        }
        std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    }
    if (!streaming_) return;
    const double until = std::min(now, stream_until_);
    const double owed = (until - streamed_to_) * rate + stream_carry_;
    const int count = static_cast<int>(std::floor(owed));
    stream_carry_ = static_cast<float>(owed - count);
    streamed_to_ = until;
    if (count > 0) {
        const Vec3 at = object().position();
        emit(count, {at.x, at.y});
    }
    if (time_reached(now, stream_until_)) streaming_ = false;
}

}  // namespace pk
