// The question of a parents' gate: a sum that a grown-up reads at a glance and a small
// child cannot, drawn anew each time the gate comes into view, with the three answer
// buttons dealt to their places at random. The buttons keep their names, so the button that
// opens the page stays the same one; only its place and the numbers change.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace pk::hub {

class GateSumScript : public Component {
    PK_COMPONENT(GateSumScript)
public:
    // Children of this object: the correct answer first, then the two wrong ones.
    StringList answers;
    // The child whose text shows the sum, and the child of each answer that shows its number.
    std::string question = "question";
    std::string answerLabel = "digits";

    void on_start() override;
    void on_frame() override;

    void NewQuestion();

private:
    bool in_view() const;

    std::vector<Vec3> places_;
    bool was_in_view_ = false;
};

}  // namespace pk::hub
