// Game 3's piece: follows until matched and always flies home when let go, shrinking on the
// way if let go within half a second of its match.
#include "games/shapes/game_3/game_3_shape_script.h"

#include "engine/engine.h"
#include "engine/sprite.h"
#include "games/common/pop_in.h"
#include "progress/round_end.h"
#include "shell/effects.h"
#include "shell/general.h"

namespace pk::games {

namespace {
constexpr int kShapesPerRound = 3;
}  // namespace

const TypeInfo& Game_3_Shape_Script::describe() {
    static const TypeInfo info = pk::describe<Game_3_Shape_Script>("Game_3_Shape_Script").build();
    return info;
}

Game_3_Shape_Script::Game_3_Shape_Script()
    : DraggablePiece(
          {.match = Match::Contact, .returns = Return::Always, .clip = "sounds/fx_magic_1"}) {}

// A shape fits only the box of its own size. A piece flying home after a drop on the wrong box
// may brush its own box on the way; only a piece the child holds is put in, or one let go onto
// its box, whose contact begins in the step of the release.
bool Game_3_Shape_Script::fits(const SceneObject& box) const {
    return held_at_this_step() && box.name() == "box_" + object().name();
}

void Game_3_Shape_Script::matched(SceneObject& box) {
    ++shell::General::Game_3_Current_Shape;
    shell::star_burst(engine(), object().local_position());
    audio->play();
    shrink_away(object());
    box.child(std::size_t{0})->get<Sprite>().colour = {1, 1, 1, 1};
    if (shell::General::Game_3_Current_Shape == kShapesPerRound) {
        progress::count_round_with_reward_panel(engine(), engine().active_scene(),
                                                progress::kLookAtItBeat);
    }
}

}  // namespace pk::games
