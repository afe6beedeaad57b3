// The background music object: the first MusicScript of the run survives every scene load;
// a copy that arrives with a later scene removes itself, so exactly one music object plays.
#pragma once

#include "engine/component.h"

namespace pk::shell {

class MusicScript : public Component {
    PK_COMPONENT(MusicScript)
public:
    ~MusicScript() override;

    // The surviving music component, empty before the first one is created.
    static Ref<MusicScript> Instance() { return instance; }

    void on_create() override;
    void on_start() override;

private:
    static Ref<MusicScript> instance;
};

}  // namespace pk::shell
