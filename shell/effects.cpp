// The shared effects.
#include "shell/effects.h"

#include "engine/sound_player.h"

namespace pk::shell {

// Makes the shared star bursts and pop-ins out of the engine's copies, tweens and sounds.
// star_burst_over builds on star_burst and then moves the result, while both pop-ins only choose a
// target scale and leave the work to grow.
SceneObject& star_burst(Engine& engine, Vec3 local_position, std::optional<float> scale) {
    SceneObject& burst = engine.instantiate("Prefab/PrefabStarFx", &*engine.find("Canvas"));
    burst.set_local_position(local_position);
    if (scale) burst.set_local_scale({*scale, *scale, *scale});
    return burst;
}

void star_burst_over(const SceneObject& thing) {
    Engine& engine = thing.engine();
    SceneObject& burst = star_burst(engine, {}, 0.6f);
    // The burst was made at the canvas origin; setting the world position afterwards puts it over
    // the object, whatever parent that has.
    burst.set_position(thing.position());
    engine.destroy(burst, 2);
}

namespace {
// From nothing in x and y to `to`, which also gives the z kept all along.
void grow(SceneObject& obj, Vec3 to, float delay, const std::string& clip) {
    // The tween below leaves z out, so z has to get its final value here.
    obj.set_local_scale({0, 0, to.z});
    obj.engine().tweens().start(
        obj, scale_to({to.x, to.y, std::nullopt}).over(0.5f).after(delay).eased(Ease::OutBack));
    if (!clip.empty()) add_idle_player(obj, clip).play_delayed(delay);
}
}  // namespace

void pop_in(SceneObject& obj, Vec2 size, float delay, const std::string& clip) {
    grow(obj, {size.x, size.y, 0}, delay, clip);
}

// The target is the scale at the moment of the call, so a second call during the growth would
// settle at the smaller, half-grown size.
void pop_back_in(SceneObject& obj, float delay, const std::string& clip) {
    grow(obj, obj.local_scale(), delay, clip);
}

}  // namespace pk::shell
