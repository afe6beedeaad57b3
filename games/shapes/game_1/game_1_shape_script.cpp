// Game 1's piece: a draggable piece without a way home, plus the drag sound and the trail.
#include "games/shapes/game_1/game_1_shape_script.h"

#include "engine/engine.h"

namespace pk::games {

namespace {
// Where the star trail waits while no shape is dragged.
constexpr Vec3 kTrailParked{1000, 1000, 1000};
}  // namespace

const TypeInfo& Game_1_Shape_Script::describe() {
    static const TypeInfo info = pk::describe<Game_1_Shape_Script>("Game_1_Shape_Script").build();
    return info;
}

Game_1_Shape_Script::Game_1_Shape_Script() : DraggablePiece({.returns = Return::Never}) {}

void Game_1_Shape_Script::started() {
    audio = object().get_ref<SoundPlayer>();
}

void Game_1_Shape_Script::dragged() {
    if (!audio->is_playing()) {
        // A release's fade leaves the volume near 0 and nothing else raises it, so a later
        // drag would be silent: each time the drag starts the sound it starts it at full
        // volume. While a fade still runs (2 s after a release) the fade sets the level.
        audio->set_volume(1);
        audio->play();
    }
    engine().find("PrefabStarTrail")->set_position(object().position());
}

void Game_1_Shape_Script::let_go() {
    start_routine(FadeOut(audio));
    engine().find("PrefabStarTrail")->set_position(kTrailParked);
}

Routine Game_1_Shape_Script::FadeOut(Ref<SoundPlayer> sound) {
    constexpr float kStep = 0.008f;
    sound->set_volume(1);
    float level = 1;
    do {
        sound->set_volume(level);
        co_await next_frame();
        level -= kStep;
    } while (level > 0);
}

}  // namespace pk::games
