// Registers every component type of progress/.
#include "progress/register.h"

#include "progress/destroy_after.h"
#include "progress/play_room.h"
#include "progress/played_script.h"

namespace pk::progress {

// Passes the five progress descriptions to the registry; each describe() returns a function-local
// static, so the references stay valid after this call.
void register_components(ComponentRegistry& registry) {
    registry.add(Played_Script::describe());
    registry.add(Prefab_RewardStars_Script::describe());
    registry.add(PlayRoom_Script::describe());
    registry.add(PlayRoomToy_Script::describe());
    registry.add(DestroyAfter::describe());
}

}  // namespace pk::progress
