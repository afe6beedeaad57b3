// The shape-kind table of the shape games.
#include "games/common/shape_kinds.h"

namespace pk::games {

const char* shape_kind(int value) {
    static const char* const kKinds[10] = {"shape_circle",   "shape_diamond",   "shape_hexagon", "shape_oval",
                                           "shape_pentagon", "shape_rectangle", "shape_square",  "shape_star",
                                           "shape_triangle", "shape_circle"};
    return kKinds[value];
}

std::string random_shape_kind(Engine& engine) { return shape_kind(engine.random().range(0, 10)); }

}  // namespace pk::games
