// The buttons of the parents' page: feedback mail, store rating, privacy and terms pages,
// the maker's two social pages, and the play diary. The button's object name chooses.
#pragma once

#include <string>

#include "engine/component.h"

namespace pk::hub {

class ForParentsScript : public Component {
    PK_COMPONENT(ForParentsScript)
public:
    void on_press() override;

    // Form-encodes `url` (unreserved characters stay, a space becomes "+", everything else
    // "%XX" per UTF-8 byte), then writes every "+" as "%20", which mail apps read as a space.
    static std::string MyEscapeURL(const std::string& url);
};

}  // namespace pk::hub
