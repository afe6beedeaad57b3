// Placeholder particle effects: described fields only.
#include "engine/particles.h"

namespace pk {

const TypeInfo& Particles::describe() {
    static const TypeInfo info = pk::describe<Particles>("Particles")
                                     .field("picture", &Particles::picture)
                                     .field("start_colour", &Particles::start_colour)
                                     .field("play_on_start", &Particles::play_on_start)
                                     .field("burst", &Particles::burst)
                                     .field("rate", &Particles::rate)
                                     .field("duration", &Particles::duration)
                                     .field("lifetime", &Particles::lifetime)
                                     .field("speed", &Particles::speed)
                                     .field("spread", &Particles::spread)
                                     .field("direction", &Particles::direction)
                                     .field("gravity", &Particles::gravity)
                                     .field("size", &Particles::size)
                                     .field("end_size", &Particles::end_size)
                                     .field("order", &Particles::order)
                                     .field("fade", &Particles::fade)
                                     .method("Play", &Particles::play)
                                     .build();
    return info;
}

void Particles::play() {}
void Particles::on_start() {}
void Particles::on_attach() {}
void Particles::on_detach() {}
void Particles::update(double, float) {}
void Particles::emit(int) {}

}  // namespace pk
