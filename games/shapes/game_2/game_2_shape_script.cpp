// Game 2's piece: hides the hint at every press, follows until matched, and on the match
// snaps onto the shadow, shrinks away with it and brings the next shadow or ends the round.
#include "games/shapes/game_2/game_2_shape_script.h"

#include "engine/engine.h"
#include "games/common/pop_in.h"
#include "games/shapes/game_2/game_2_script.h"
#include "progress/round_end.h"
#include "shell/effects.h"
#include "shell/general.h"

namespace pk::games {

namespace {
constexpr int kShapesPerRound = 5;
}  // namespace

const TypeInfo& Game_2_Shape_Script::describe() {
    static const TypeInfo info = pk::describe<Game_2_Shape_Script>("Game_2_Shape_Script").build();
    return info;
}

Game_2_Shape_Script::Game_2_Shape_Script()
    : DraggablePiece({.match = Match::Distance,
                      .match_distance = 40,
                      .hides_hint_hand = true,
                      .clip = "sounds/fx_magic_1"}) {}

// The shadow of this piece's kind that is still to be filled. A filled shadow lingers for half
// a second as it shrinks, while the next one, maybe of the same kind and at the same place, is
// already there: only the unfilled one counts, and a piece of another kind finds none.
std::vector<SceneObject*> Game_2_Shape_Script::targets() {
    const std::string name = object().name() + "_shadow";
    SceneObject* found = nullptr;
    engine().world().visit(
        [&](SceneObject& o) {
            if (found || o.name() != name) return;
            const auto* shadow = o.find<Game_2_Shape_Script>();
            if (!shadow || !shadow->hit) found = &o;
        },
        true);
    if (!found) return {};
    return {found};
}

void Game_2_Shape_Script::matched(SceneObject& shadow) {
    if (auto* filled = shadow.find<Game_2_Shape_Script>()) filled->hit = true;
    engine().destroy(shadow, 0.5f);
    shell::star_burst(engine(), object().local_position());
    audio->play();
    object().set_local_position(shadow.local_position());
    // The shadow shrinks over 1 s but is gone halfway; the piece shrinks in that half second.
    shrink_away(shadow, 1);
    shrink_away(object());
    if (++shell::General::Game_2_Current_Shape < kShapesPerRound) {
        engine().find("Canvas")->get<Game_2_Script>().AddNewShadow();
    } else {
        progress::count_round_with_reward_panel(engine(), engine().active_scene());
    }
}

}  // namespace pk::games
