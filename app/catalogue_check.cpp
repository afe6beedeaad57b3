// The catalogue's entries checked against the files they name. Findings point at the
// catalogue's file; each says which game it is about.
#include "app/catalogue_check.h"

#include <set>

#include "engine/fault.h"
#include "engine/scene_file.h"
#include "shell/game_catalogue.h"

namespace pk::app {

namespace {

// Compares the list of games from shell::game_catalogue with the scenes and pictures it names.
// check_catalogue returns early when there is no catalogue or it is refused; otherwise it loads
// MainScene once and tests the entries in turn: number, map page, pictures, component type, scene.
// scene_of turns a refused scene into null, while holds and names_object search object trees depth
// first. One game can give several findings, and only an unknown component type ends its entry
// early.
bool holds(const ObjectData& o, const std::string& type_name) {
    for (const auto& c : o.components)
        if (c.type->name == type_name) return true;
    for (const auto& child : o.children)
        if (holds(child, type_name)) return true;
    return false;
}

bool holds(const SceneData& scene, const std::string& type_name) {
    for (const auto& root : scene.roots)
        if (holds(root, type_name)) return true;
    return false;
}

// Compares the whole name, so a page "Map1" is not met by an object called "Map10". The object
// itself counts as well as its descendants.
bool names_object(const ObjectData& o, const std::string& name) {
    if (o.name == name) return true;
    for (const auto& child : o.children)
        if (names_object(child, name)) return true;
    return false;
}

// The scene's data, or null when it is missing or refused (a refusal is reported with the
// scene's own file).
std::shared_ptr<const SceneData> scene_of(EngineHost& engine, const std::string& name) {
    try {
        // Only SceneFileError becomes null; another exception passes through check_catalogue to
        // its caller.
        return engine.scene_data(name);
    } catch (const SceneFileError&) {
        return nullptr;
    }
}

}  // namespace

std::vector<CheckFinding> check_catalogue(EngineHost& engine) {
    const auto file = engine.resources().resource(shell::kGameCatalogue, ".json");
    if (!file) return {{shell::kGameCatalogue, 0, "", "there is no catalogue of games"}};
    std::vector<shell::GameEntry> games;
    try {
        games = shell::game_catalogue(engine);
    } catch (const LayoutFault&) {
        return {};  // refused: reported with the template itself
    }
    std::vector<CheckFinding> out;
    const auto map = scene_of(engine, "MainScene");
    std::set<int> numbers;
    for (const shell::GameEntry& game : games) {
        const std::string who = "Game " + std::to_string(game.number) + " (" + game.title + ")";
        auto finding = [&](const std::string& message) {
            out.push_back({file->string(), 0, "GameCatalogue", who + ": " + message});
        };
        if (game.number < 1) finding("a game's number is 1 or more");
        // The second part of insert's result is false when the number is already in the set, so
        // the later entry takes the blame: with 3, 5, 3 the third entry gets the finding.
        if (!numbers.insert(game.number).second) finding("the number stands twice");
        const std::string page = "Map" + std::to_string(game.page);
        bool paged = false;
        // Without a map the loop runs over an empty list, paged stays false, and the game is told
        // that its page is missing.
        for (const auto& root : map ? map->roots : std::vector<ObjectData>{})
            paged = paged || names_object(root, page);
        if (!paged) finding("the map has no page \"" + page + "\" for its button");
        const std::string button = shell::button_picture(game.number);
        if (!engine.resources().resource(button, ".svg"))
            finding("its button's picture \"" + button + "\" does not exist");
        const std::string toy = shell::toy_picture(std::to_string(game.number));
        if (!engine.resources().resource(toy, ".svg"))
            finding("the picture \"" + toy + "\" of its toy (" + game.toy + ") does not exist");
        if (!engine.registry().find(game.built_from)) {
            finding("it is built from \"" + game.built_from + "\", which is no component");
            // With no known type there is nothing to look for in the scene, so the scene tests are
            // skipped too.
            continue;
        }
        const std::string scene = shell::game_scene(game.number);
        if (!engine.resources().find("scenes/" + scene + ".json")) {
            // A scene file that exists but is refused gives null data and adds no finding here.
            finding("there is no scene \"" + scene + "\"");
        } else if (const auto data = scene_of(engine, scene);
                   data && !holds(*data, game.built_from)) {
            finding("its scene \"" + scene + "\" has no " + game.built_from +
                    ", which it is built from");
        }
    }
    return out;
}

}  // namespace pk::app
