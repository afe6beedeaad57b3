// Shape kinds for the shape games.
#include "games/common/shape_kinds.h"

#include "shell/general.h"

namespace pk::games {

std::string random_shape_kind(Engine& engine) {
    return shell::shape_name(engine.random().range(0, 10));
}

}  // namespace pk::games
