// Delayed self-destruction of one-off effects (a star burst, a splash): the object
// goes `seconds` after it starts.
#include "progress/destroy_after.h"

#include "engine/engine.h"

namespace pk::progress {

const TypeInfo& DestroyAfter::describe() {
    static const TypeInfo info =
        pk::describe<DestroyAfter>("DestroyAfter").field("seconds", &DestroyAfter::seconds).build();
    return info;
}

void DestroyAfter::on_start() {
    engine().destroy(object(), seconds);
}

}  // namespace pk::progress
