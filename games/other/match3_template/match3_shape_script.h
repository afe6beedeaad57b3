// A moving shape of the match-three template: a draggable piece matched when its trigger
// touches the static shape of the same number. It flies home at every release, also after
// the match, when it has shrunk away. The round set-up writes the piece's shuffled place into
// its OriginalPosition, the home it flies back to.
#pragma once

#include "games/common/draggable_piece.h"

namespace pk::games {

class Match3_Shape_Script : public DraggablePiece {
    PK_COMPONENT(Match3_Shape_Script)
public:
    Match3_Shape_Script();

private:
    bool fits(const SceneObject& twin) const override;
    // The pair is made: the piece vanishes into its twin, which pops.
    void matched(SceneObject& twin) override;
};

}  // namespace pk::games
