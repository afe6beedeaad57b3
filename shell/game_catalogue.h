// The games on the map, each described once: its number (button "Game_" + n opens the scene
// "Game_" + n + "_Scene", whose reward toy is toy n), what it is built from, its toy, its
// button's page and place on the map, and its toy's place in the play room. The map and the
// play room lay out their buttons and toys from it; the scene checker and the tests read it.
// It is the template "Prefab/PrefabGames".
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/field_value.h"

namespace pk::shell {

struct GameEntry {
    int number = 0;
    std::string title;       // what the child plays, for people ("Shadows")
    std::string built_from;  // the main component of its scene ("Game_2_Script")
    std::string toy;         // what its reward toy is, for people ("rubber duck")
    int page = 1;            // the map page of its button: 1 or 2
    Vec2 button{};           // the button's place on its page
    Vec2 shelf{};            // the toy's place in the play room

    static const RecordInfo& describe();
};

class GameCatalogue : public Component {
    PK_COMPONENT(GameCatalogue)
public:
    std::vector<GameEntry> games;
};

inline constexpr const char* kGameCatalogue = "Prefab/PrefabGames";

// The catalogue: the scene's copy of the template, made the first time it is asked for.
const std::vector<GameEntry>& game_catalogue(Engine& engine);

// The names and pictures that a game's number gives.
std::string game_scene(int number);                         // "Game_" + n + "_Scene"
std::string game_button(int number);                        // "Game_" + n
std::string button_picture(int number);                     // "map/game_" + n
std::string toy_name(int number);                           // "reward_" + n
std::string toy_picture(const std::string& reward_number);  // "rewards/reward_" + number

}  // namespace pk::shell
