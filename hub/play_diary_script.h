// The play diary page, behind the parents' gate (reached from the parents' page): one week
// at a time, per day the minutes played, the rounds and the games; the toys won that week
// with their day; the three games played most; and the parent's choices below. It lays
// itself out for the window's shape, side by side on a wide screen and stacked on a tall one.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "hub/diary_week.h"

namespace pk::hub {

class PlayDiaryScript : public Component {
    PK_COMPONENT(PlayDiaryScript)
public:
    void on_start() override;
    void on_frame() override;

    // Shows the week `weeks` before or after the one on screen, within the weeks kept.
    void ShowWeek(int weeks);
    // Reads the diary again (after it was deleted).
    void Refresh();
    // The question before the diary is deleted; `stop_keeping` also switches keeping off.
    void AskToDelete(bool stop_keeping);
    void ConfirmDelete();
    void CancelDelete();

    // The Monday of the week on screen (a day number).
    int shown_monday() const { return monday_; }

private:
    void fill();
    void lay_out();

    int today_ = 0;
    int monday_ = 0;
    bool stop_keeping_ = false;
    Vec2 laid_out_for_{0, 0};
};

}  // namespace pk::hub
