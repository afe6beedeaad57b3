// Game 7's main component: the boxes' colours and the row of fruits.
#include "games/shapes/game_7/game_7_script.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "games/common/pop_in.h"
#include "shell/character_animation.h"
#include "shell/general.h"

namespace pk::games {

using shell::General;

namespace {

// Deals three of the table's four colours to the boxes and makes one fruit for each. on_start
// empties the shared list General::Game_7_List_Colors, AddBoxesColor fills it with the names it
// dealt, and after a shuffle AddDragCharacter reads one name per fruit. The list must stay intact
// after set-up, since the fruits find their boxes through it.
struct FruitColour {
    const char* name;
    Colour patch;
    const char* fruit_picture;  // under "objects/"
};

// Drawn by a random integer from 0 to 3.
const std::array<FruitColour, 4> kColours{{
    {"red", Colour::from_bytes(241, 53, 40), "strawberry"},
    {"yellow", Colour::from_bytes(241, 255, 52), "banana"},
    {"green", Colour::from_bytes(113, 188, 50), "apple_green"},
    {"blue", Colour::from_bytes(0, 160, 255), "blueberry"},
}};

const FruitColour& colour_named(const std::string& name) {
    // The search result is dereferenced without a check, so the name must be one from kColours, as
    // those in the shared list are.
    return *std::find_if(kColours.begin(), kColours.end(),
                         [&](const FruitColour& c) { return name == c.name; });
}

}  // namespace

const TypeInfo& Game_7_Script::describe() {
    static const TypeInfo info = pk::describe<Game_7_Script>("Game_7_Script")
                                     .method("AddBoxesColor", &Game_7_Script::AddBoxesColor)
                                     .method("AddDragCharacter", &Game_7_Script::AddDragCharacter)
                                     .build();
    return info;
}

void Game_7_Script::on_start() {
    // Starts from an empty list on each load: with three names left over, one colour would be free
    // and the second box would draw forever.
    General::Game_7_List_Colors.emplace();
    General::Game_7_Current_Fruit = 0;
    AddBoxesColor();
    // The fruits' order along the row is drawn apart from the boxes' order.
    engine().random().shuffle_by_keys(*General::Game_7_List_Colors);
    for (int position = 1; position <= 3; ++position) AddDragCharacter(position);
}

void Game_7_Script::AddBoxesColor() {
    std::vector<std::string>& used = *General::Game_7_List_Colors;
    for (int i = 1; i <= 3; ++i) {
        // The rename below takes away the name this lookup needs, so the method can do its work
        // once per scene load.
        SceneObject& box = *engine().find("box_" + std::to_string(i));
        SceneObject& patch = *box.child("color_temp");
        // At most two colours are taken when a box draws, so at least two of the four remain and a
        // free one turns up.
        for (;;) {
            const FruitColour& colour =
                kColours.at(static_cast<std::size_t>(engine().random().range(0, 4)));
            // A colour drawn again is drawn over: the patch takes the next draw.
            patch.get<Sprite>().colour = colour.patch;
            if (std::find(used.begin(), used.end(), colour.name) != used.end()) continue;
            box.set_name(std::string("box_") + colour.name);
            used.emplace_back(colour.name);
            break;
        }
    }
}

void Game_7_Script::AddDragCharacter(int position) {
    const FruitColour& colour =
        colour_named(General::Game_7_List_Colors->at(static_cast<std::size_t>(position - 1)));
    const float delay = static_cast<float>(position) * 0.3f;
    SceneObject& fruit =
        pop_in_copy(*engine().find("fruit_temp"), *engine().find("Canvas"),
                    {static_cast<float>(position * 200 - 400), -100}, 30, delay, "sounds/fx_pop_3");
    fruit.get<Sprite>().picture = std::string("objects/") + colour.fruit_picture;
    // A fruit fits when the text after the prefixes agrees: "fruit_red" goes with "box_red".
    fruit.set_name(std::string("fruit_") + colour.name);
    shell::CharacterAnimationScript::RandomAnimationShape(fruit);
}

}  // namespace pk::games
