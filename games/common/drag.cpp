// The shared drag: conversions go through the scene's main camera, so a scene without an
// enabled "Main Camera" makes the step a fault rather than a piece that drifts.
#include "games/common/drag.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/pointer.h"

namespace pk::games::drag {

namespace {
Vec3 pointer_world(Engine& engine, const Camera& camera, float depth) {
    const Vec2 p = engine.pointer().position();
    return camera.screen_to_world({p.x, p.y, depth});
}
}  // namespace

void grab(const SceneObject& piece, Vec3& screenPoint, Vec3& offset) {
    Engine& engine = piece.engine();
    const Camera& camera = engine.main_camera();
    screenPoint = camera.world_to_screen(piece.position());
    offset = piece.position() - pointer_world(engine, camera, screenPoint.z);
}

void follow(SceneObject& piece, const Vec3& screenPoint, const Vec3& offset) {
    Engine& engine = piece.engine();
    piece.set_position(pointer_world(engine, engine.main_camera(), screenPoint.z) + offset);
}

void return_home(SceneObject& piece, const Vec3& OriginalPosition) {
    piece.engine().tweens().start(
        piece, move_to({OriginalPosition.x, OriginalPosition.y, OriginalPosition.z})
                   .over(0.8f)
                   .eased(Ease::InOutBack)
                   .in_local());
}

bool within(const SceneObject& piece, const SceneObject& target, float threshold) {
    return distance_xy(piece.local_position(), target.local_position()) < threshold;
}

}  // namespace pk::games::drag
