// Shape outlines, traced from the pictures in assets/resources/shapes: the outer edge of the
// dark stroke (half of its 0.14 width outside the fill), each rounded corner by its two
// ends and its middle, circles and ovals by 16 corners. The soft drop shadow is left out.
#include "games/common/shape_outline.h"

#include <map>

#include "engine/collider.h"
#include "engine/fault.h"
#include "engine/sprite.h"

namespace pk::games {

const std::vector<Vec2>& shape_outline(const std::string& kind) {
    // clang-format off: one outline, six corners a line
    static const std::map<std::string, std::vector<Vec2>> outlines = {
        {"shape_circle",
         {{0.0f, 1.85f}, {-0.69f, 1.72f}, {-1.27f, 1.33f}, {-1.66f, 0.75f}, {-1.79f, 0.06f}, {-1.66f, -0.63f},
          {-1.27f, -1.21f}, {-0.69f, -1.6f}, {0.0f, -1.73f}, {0.69f, -1.6f}, {1.27f, -1.21f}, {1.66f, -0.63f},
          {1.79f, 0.06f}, {1.66f, 0.75f}, {1.27f, 1.33f}, {0.69f, 1.72f}}},
        {"shape_diamond",
         {{-1.25f, 0.41f}, {-1.39f, 0.06f}, {-1.25f, -0.29f}, {-0.29f, -1.52f}, {0.0f, -1.71f}, {0.29f, -1.52f},
          {1.25f, -0.29f}, {1.39f, 0.06f}, {1.25f, 0.41f}, {0.29f, 1.64f}, {0.0f, 1.83f}, {-0.29f, 1.64f}}},
        {"shape_hexagon",
         {{-1.15f, -1.37f}, {-0.94f, -1.59f}, {-0.65f, -1.66f}, {0.65f, -1.66f}, {0.94f, -1.59f}, {1.15f, -1.37f},
          {1.79f, -0.25f}, {1.88f, 0.04f}, {1.79f, 0.33f}, {1.15f, 1.45f}, {0.94f, 1.67f}, {0.65f, 1.74f},
          {-0.65f, 1.74f}, {-0.94f, 1.67f}, {-1.15f, 1.45f}, {-1.79f, 0.33f}, {-1.88f, 0.04f}, {-1.79f, -0.25f}}},
        {"shape_oval",
         {{0.0f, 1.41f}, {-0.73f, 1.31f}, {-1.36f, 1.02f}, {-1.78f, 0.59f}, {-1.93f, 0.06f}, {-1.78f, -0.47f},
          {-1.36f, -0.9f}, {-0.73f, -1.19f}, {0.0f, -1.29f}, {0.73f, -1.19f}, {1.36f, -0.9f}, {1.78f, -0.47f},
          {1.93f, 0.06f}, {1.78f, 0.59f}, {1.36f, 1.02f}, {0.73f, 1.31f}}},
        {"shape_pentagon",
         {{-1.6f, 0.7f}, {-1.8f, 0.45f}, {-1.79f, 0.12f}, {-1.3f, -1.4f}, {-1.11f, -1.67f}, {-0.8f, -1.76f},
          {0.8f, -1.76f}, {1.11f, -1.67f}, {1.3f, -1.4f}, {1.79f, 0.12f}, {1.8f, 0.45f}, {1.6f, 0.7f},
          {0.31f, 1.64f}, {0.0f, 1.75f}, {-0.31f, 1.64f}}},
        {"shape_rectangle",
         {{-1.92f, -0.66f}, {-1.81f, -0.99f}, {-1.48f, -1.1f}, {1.48f, -1.1f}, {1.81f, -0.99f}, {1.92f, -0.66f},
          {1.92f, 0.78f}, {1.81f, 1.11f}, {1.48f, 1.22f}, {-1.48f, 1.22f}, {-1.81f, 1.11f}, {-1.92f, 0.78f}}},
        {"shape_square",
         {{-1.65f, -1.07f}, {-1.52f, -1.46f}, {-1.13f, -1.59f}, {1.13f, -1.59f}, {1.52f, -1.46f}, {1.65f, -1.07f},
          {1.65f, 1.19f}, {1.52f, 1.58f}, {1.13f, 1.71f}, {-1.13f, 1.71f}, {-1.52f, 1.58f}, {-1.65f, 1.19f}}},
        {"shape_star",
         {{-0.6f, 0.92f}, {-0.69f, 0.81f}, {-0.83f, 0.76f}, {-1.61f, 0.6f}, {-1.85f, 0.46f}, {-1.74f, 0.21f},
          {-1.2f, -0.38f}, {-1.12f, -0.5f}, {-1.11f, -0.65f}, {-1.2f, -1.45f}, {-1.14f, -1.71f}, {-0.87f, -1.69f},
          {-0.14f, -1.35f}, {0.0f, -1.32f}, {0.14f, -1.35f}, {0.87f, -1.69f}, {1.14f, -1.71f}, {1.2f, -1.45f},
          {1.11f, -0.65f}, {1.12f, -0.5f}, {1.2f, -0.38f}, {1.74f, 0.21f}, {1.85f, 0.46f}, {1.61f, 0.6f},
          {0.83f, 0.76f}, {0.69f, 0.81f}, {0.6f, 0.92f}, {0.2f, 1.62f}, {0.0f, 1.8f}, {-0.2f, 1.62f}}},
        {"shape_triangle",
         {{-1.71f, -1.18f}, {-1.78f, -1.56f}, {-1.41f, -1.69f}, {1.41f, -1.69f}, {1.78f, -1.56f}, {1.71f, -1.18f},
          {0.29f, 1.37f}, {0.0f, 1.62f}, {-0.29f, 1.37f}}},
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
