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
    // A toy on its shelf for every game of the catalogue, as the scene is built.
    void on_create() override;
    void on_start() override;
    void BearAnimation();
};

// On the toys; a toy's press calls GoToSceneOnClick with its game's scene.
class PlayRoomToy_Script : public Component {
    PK_COMPONENT(PlayRoomToy_Script)
public:
    void GoToSceneOnClick(const std::string& Scene);
};

}  // namespace pk::progress
