// The fruits of Game 5: draggable pieces judged at the juicer while held: the fruit of the
// wished colour is taken the moment it comes within 100 units of the juicer, any other leaves
// the finger and flies home. The taken fruit starts the juice, the bear's drink and the round
// end.
#pragma once

#include "engine/routine.h"
#include "games/common/draggable_piece.h"

namespace pk::games {

class Game_5_Button_Script : public DraggablePiece {
    PK_COMPONENT(Game_5_Button_Script)
public:
    Game_5_Button_Script();

    void on_frame() override;

    // The glass flies to the bear, who drinks (3 s after the fruit was taken).
    Routine StartAnimationDrinking();
    // The round end, 8 s after the fruit was taken.
    Routine NewScene();

private:
    // Lifted off its shadow with a pop.
    void pressed() override;
    // The shadow comes back once the fruit has landed.
    void let_go() override;
    std::vector<SceneObject*> targets() override;
    bool fits(const SceneObject& juicer) const override;
    void refused(SceneObject& juicer) override;
    // The juice, the chime and the happy bear: what follows the right fruit at the juicer.
    void matched(SceneObject& juicer) override;
};

}  // namespace pk::games
