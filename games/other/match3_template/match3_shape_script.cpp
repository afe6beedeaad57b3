// The match-three piece: grabbed, dragged until matched, and always sent home on release. The
// drop test is the trigger contact: a static shape whose name ends in this piece's number.
#include "games/other/match3_template/match3_shape_script.h"

#include "engine/engine.h"
#include "engine/sprite.h"
#include "games/common/pop_in.h"
#include "games/other/match3_template/match3_main_script.h"
#include "progress/round_end.h"
#include "shell/effects.h"

namespace pk::games {

const TypeInfo& Match3_Shape_Script::describe() {
    static const TypeInfo info =
        pk::describe<Match3_Shape_Script>("Match3_Shape_Script")
            .field("OriginalPosition", &Match3_Shape_Script::OriginalPosition)
            .build();
    return info;
}

Match3_Shape_Script::Match3_Shape_Script()
    : DraggablePiece(
          {.match = Match::Contact, .returns = Return::Always, .clip = "sounds/fx_magic_1"}) {}

// Pairs are tied by the last character of the names: "moving_shape_2" and "static_shape_2".
bool Match3_Shape_Script::fits(const SceneObject& twin) const {
    const std::string& piece = object().name();
    const std::string& other = twin.name();
    return other.rfind("static", 0) == 0 && !piece.empty() && piece.back() == other.back();
}

void Match3_Shape_Script::matched(SceneObject& twin) {
    Match3_Main_Script& round = engine().find("_GameMainController")->get<Match3_Main_Script>();
    round.Current_Object_Hit_Count += 1;
    shell::star_burst(engine(), object().local_position());
    audio->play();
    shrink_away(object());
    engine().tweens().start(twin, scale_from({30.0f, 30.0f, {}}).over(0.5f).eased(Ease::OutBounce));
    if (round.MatchImageStaticObjectWithMoving) twin.child(0)->get<Sprite>().colour = {1, 1, 1, 1};
    if (round.Current_Object_Hit_Count == round.TotalItems)
        progress::count_round_with_reward_panel(engine(), engine().active_scene());
}

}  // namespace pk::games
