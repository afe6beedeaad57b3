// The one surviving music object: the first one is kept across scene loads, and any later
// one (a scene that lays out its own) is destroyed as it is created.
#include "shell/music_script.h"

#include "engine/engine.h"
#include "engine/sound_player.h"

namespace pk::shell {

Ref<MusicScript> MusicScript::instance;

const TypeInfo& MusicScript::describe() {
    static const TypeInfo info = pk::describe<MusicScript>("MusicScript").build();
    return info;
}

// The surviving component goes only with its engine; forgetting it here keeps the next
// engine of the same process (tests) from meeting a handle into a world that is gone.
MusicScript::~MusicScript() {
    if (instance.get() == this) instance = {};
}

void MusicScript::on_create() {
    if (engine().preview()) return;
    if (instance && instance.get() != this) {
        engine().destroy(object());
        return;
    }
    instance = ref_as(this);
    object().keep_across_loads();
}

void MusicScript::on_start() {
    SoundPlayer& player = instance->object().get<SoundPlayer>();
    if (player.is_playing()) player.stop();
}

}  // namespace pk::shell
