// The screen overlay's description and the test for membership.
#include "engine/screen_overlay.h"

#include "engine/scene_object.h"

namespace pk {

const TypeInfo& ScreenOverlay::describe() {
    static const TypeInfo info = pk::describe<ScreenOverlay>("ScreenOverlay").build();
    return info;
}

bool in_screen_overlay(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (o->find<ScreenOverlay>()) return true;
    return false;
}

}  // namespace pk
