// Shape outlines, traced from the pictures in assets/resources/shapes along the outer edge of
// the dark stroke (half of its 0.14 width outside the fill); the soft drop shadow is left
// out. Box2D takes at most 8 corners in one convex piece and every further piece costs a
// pile dearly, so each convex kind keeps to 8: a rounded corner is either cut by the
// tangent at its middle (2 corners) or kept sharp (1), and circles and ovals are octagons
// whose edges touch them (flat at the bottom, where they rest). The star cuts its tips and
// keeps its inner corners: 15 corners, a few pieces.
#include "games/common/shape_outline.h"

#include <map>

#include "engine/collider.h"
#include "engine/fault.h"
#include "engine/sprite.h"

namespace pk::games {

const std::vector<Vec2>& shape_outline(const std::string& kind) {
    // clang-format off: one outline, four corners a line
    static const std::map<std::string, std::vector<Vec2>> outlines = {
        {"shape_circle",
         {{1.79f, 0.8f},
          {0.74f, 1.85f},
          {-0.74f, 1.85f},
          {-1.79f, 0.8f},
          {-1.79f, -0.68f},
          {-0.74f, -1.73f},
          {0.74f, -1.73f},
          {1.79f, -0.68f}}},
        {"shape_diamond",
         {{-1.39f, 0.24f},
          {-1.39f, -0.12f},
          {-0.16f, -1.69f},
          {0.16f, -1.69f},
          {1.39f, -0.12f},
          {1.39f, 0.24f},
          {0.16f, 1.81f},
          {-0.16f, 1.81f}}},
        {"shape_hexagon",
         {{-0.98f, -1.66f},
          {0.98f, -1.66f},
          {1.88f, -0.11f},
          {1.88f, 0.19f},
          {0.98f, 1.74f},
          {-0.98f, 1.74f},
          {-1.88f, 0.19f},
          {-1.88f, -0.11f}}},
        {"shape_oval",
         {{1.93f, 0.62f},
          {0.8f, 1.41f},
          {-0.8f, 1.41f},
          {-1.93f, 0.62f},
          {-1.93f, -0.5f},
          {-0.8f, -1.29f},
          {0.8f, -1.29f},
          {1.93f, -0.5f}}},
        {"shape_pentagon",
         {{-1.75f, 0.6f},
          {-1.85f, 0.29f},
          {-1.18f, -1.76f},
          {1.18f, -1.76f},
          {1.85f, 0.29f},
          {1.75f, 0.6f},
          {0.16f, 1.75f},
          {-0.16f, 1.75f}}},
        {"shape_rectangle",
         {{-1.92f, -0.87f},
          {-1.69f, -1.1f},
          {1.69f, -1.1f},
          {1.92f, -0.87f},
          {1.92f, 0.99f},
          {1.69f, 1.22f},
          {-1.69f, 1.22f},
          {-1.92f, 0.99f}}},
        {"shape_square",
         {{-1.65f, -1.32f},
          {-1.38f, -1.59f},
          {1.38f, -1.59f},
          {1.65f, -1.32f},
          {1.65f, 1.44f},
          {1.38f, 1.71f},
          {-1.38f, 1.71f},
          {-1.65f, 1.44f}}},
        {"shape_star",
         {{-0.67f, 0.79f},
          {-1.79f, 0.56f},
          {-1.86f, 0.34f},
          {-1.09f, -0.49f},
          {-1.22f, -1.63f},
          {-1.04f, -1.76f},
          {0.0f, -1.29f},
          {1.04f, -1.76f},
          {1.22f, -1.63f},
          {1.09f, -0.49f},
          {1.86f, 0.34f},
          {1.79f, 0.56f},
          {0.67f, 0.79f},
          {0.11f, 1.78f},
          {-0.11f, 1.78f}}},
        {"shape_triangle",
         {{-1.84f, -1.41f},
          {-1.68f, -1.69f},
          {1.68f, -1.69f},
          {1.84f, -1.41f},
          {0.16f, 1.6f},
          {-0.16f, 1.6f}}},
    };
    // clang-format on
    const auto it = outlines.find(kind);
    if (it == outlines.end()) throw_fault("no outline for the shape kind \"" + kind + "\"");
    return it->second;
}

void show_shape_kind(SceneObject& shape, const std::string& kind) {
    shape.get<Sprite>().picture = "shapes/" + kind;
    if (auto* collider = shape.find<PolygonCollider>()) collider->set_points(shape_outline(kind));
}

}  // namespace pk::games
