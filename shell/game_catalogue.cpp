// The catalogue of games and the names a game's number gives.
#include "shell/game_catalogue.h"

namespace pk::shell {

// Describes the catalogue's records by field name and turns a game's number into the names used
// for it. game_catalogue hands out the list held by one scene object, and the name helpers are
// plain text joins, game_scene(2) going through game_button to give "Game_2_Scene".
const RecordInfo& GameEntry::describe() {
    static const RecordInfo info = describe_record<GameEntry>("GameEntry")
                                       .required("number", &GameEntry::number)
                                       .field("title", &GameEntry::title)
                                       .required("built_from", &GameEntry::built_from)
                                       .field("toy", &GameEntry::toy)
                                       .required("page", &GameEntry::page)
                                       .required("button", &GameEntry::button)
                                       .required("shelf", &GameEntry::shelf)
                                       .build();
    return info;
}

const TypeInfo& GameCatalogue::describe() {
    static const TypeInfo info =
        pk::describe<GameCatalogue>("GameCatalogue").field("games", &GameCatalogue::games).build();
    return info;
}

const std::vector<GameEntry>& game_catalogue(Engine& engine) {
    // The search goes by object name and the copy below by template path, so the copy must be
    // findable as "GameCatalogue" or every call would make another.
    ObjectRef found = engine.find("GameCatalogue");
    SceneObject& catalogue = found ? *found : engine.instantiate(kGameCatalogue, nullptr);
    // The reference points into the component, so it must not be kept beyond that object's life.
    return catalogue.get<GameCatalogue>().games;
}

std::string game_scene(int number) {
    return game_button(number) + "_Scene";
}

std::string game_button(int number) {
    return "Game_" + std::to_string(number);
}

std::string button_picture(int number) {
    return "map/game_" + std::to_string(number);
}

std::string toy_name(int number) {
    return "reward_" + std::to_string(number);
}

// Takes text, the form reward_number returns: "7" gives "rewards/reward_7".
std::string toy_picture(const std::string& reward_number) {
    return "rewards/reward_" + reward_number;
}

}  // namespace pk::shell
