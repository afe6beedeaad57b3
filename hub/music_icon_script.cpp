// The music button's picture follows the run's music choice.
#include "hub/music_icon_script.h"

#include "engine/engine.h"
#include "engine/sprite.h"
#include "shell/general.h"

namespace pk::hub {

// Compares the sprite with the shared music flag on every frame, so code that changes the flag,
// such as the music button's press, need not know about this component. The start runs the same
// check, which sets the picture without waiting for the first frame.
const TypeInfo& MusicIconScript::describe() {
    static const TypeInfo info = pk::describe<MusicIconScript>("MusicIconScript")
                                     .field("pictureOn", &MusicIconScript::pictureOn)
                                     .refers_to(FieldRole::Picture)
                                     .field("pictureOff", &MusicIconScript::pictureOff)
                                     .refers_to(FieldRole::Picture)
                                     .build();
    return info;
}

void MusicIconScript::on_frame() {
    Sprite& sprite = object().get<Sprite>();
    const std::string& wanted = shell::General::isMusicPlaying ? pictureOn : pictureOff;
    // Writes only on a difference, so the picture is left alone while the choice stands.
    if (sprite.picture != wanted) sprite.picture = wanted;
}

}  // namespace pk::hub
