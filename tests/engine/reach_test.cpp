// The reach rule for templates: an object whose every enabled collider lies wholly outside
// the square of +-960 around the main camera's centre is out of reach, whatever its shape,
// scale or rotation.
#include "engine/reach.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

// Builds small scenes around a main camera at x 100 and checks which template objects count as
// within reach. Each row pairs an object's JSON with the expected answer. The test splices that
// JSON into a scene as the object "temp", loads it into a fresh engine, and asks
// collider_within_reach, whose result is empty when no collider reaches the square.
struct Row {
    const char* what;
    const char* object;  // the template's JSON, without its name
    bool within;
};

TEST(Reach, EveryColliderShapeCountsWithItsWholeExtent) {
    // With the camera at (100, 0) the square spans x -860 to 1060 and y -960 to 960. The rows sit
    // close to those edges. The crossing circle has radius 2 * 30 = 60, so its lowest point is
    // 1000 - 60 = 940. The upright box starts at 1200 - 100 = 1100, outside, but turned by 45
    // degrees its corner reaches 1200 - 141.4 = 1058.6. The offset of -3 is scaled too and lowers
    // the polygon by 300, to y 800.
    const Row rows[] = {
        {"a circle parked below",
         R"("position": [100, -2000], "scale": 30, "components": [{"type": "CircleCollider", "radius": 2}])",
         false},
        {"a circle whose edge crosses in",
         R"("position": [100, 1000], "scale": 30, "components": [{"type": "CircleCollider", "radius": 2}])",
         true},
        {"a box beside the square",
         R"("position": [1200, 0], "components": [{"type": "BoxCollider", "size": [200, 3000]}])",
         false},
        {"a turned box that reaches in",
         R"("position": [1200, 0], "rotation": 45, "components": [{"type": "BoxCollider", "size": [200, 200]}])",
         true},
        {"a polygon parked above",
         R"("position": [0, 1100], "scale": 100, "components": [{"type": "PolygonCollider", "points": [[0, 0], [1, 0], [0, 1]]}])",
         false},
        {"a polygon with an offset into the square",
         R"("position": [0, 1100], "scale": 100, "components": [{"type": "PolygonCollider", "offset": [0, -3], "points": [[0, 0], [1, 0], [0, 1]]}])",
         true},
        {"a disabled collider in the middle",
         R"("components": [{"type": "CircleCollider", "enabled": false}])", false},
        {"a collider on an inactive child",
         R"("position": [100, -2000], "children": [{"name": "c", "active": false, "position": [0, 2000], "components": [{"type": "CircleCollider"}]}])",
         false},
        {"a collider on a child in the middle",
         R"("position": [100, -2000], "children": [{"name": "c", "position": [0, 2000], "components": [{"type": "CircleCollider"}]}])",
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        pk::testing::EngineFixture f;
        // The row's text follows the name inside the same JSON object, so it must be bare keys
        // without enclosing braces.
        f.scene("S", std::string(R"({"objects": [
            {"name": "Main Camera", "position": [100, 0, -10], "components": [{"type": "Camera", "size": 400}]},
            {"name": "temp", )") +
                         row.object + "}]}");
        ASSERT_TRUE(f.engine->load_scene_now("S"));
        EXPECT_EQ(!pk::collider_within_reach(*f.engine->find("temp")).empty(), row.within)
            << pk::collider_within_reach(*f.engine->find("temp"));
    }
}

}  // namespace
