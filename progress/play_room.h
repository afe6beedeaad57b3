// The play room: the won reward toys pop into colour on their shelves, the bear plays, and
// a toy can open its game.
#pragma once

#include <string>

#include "engine/component.h"

namespace pk::progress {

// Once, on a scene object of "PlayRoom_Scene".
class PlayRoom_Script : public Component {
    PK_COMPONENT(PlayRoom_Script)
public:
    void on_start() override;
    void BearAnimation();
};

// On the toys; the scene file binds GoToSceneOnClick to a toy's press with a scene name.
class PlayRoomToy_Script : public Component {
    PK_COMPONENT(PlayRoomToy_Script)
public:
    void GoToSceneOnClick(const std::string& Scene);
};

}  // namespace pk::progress
