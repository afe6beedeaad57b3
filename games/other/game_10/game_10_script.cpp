// Game 10's model: three independent draws of four flavours, the scoops growing in one
// after another with a pop each.
#include "games/other/game_10/game_10_script.h"

#include <array>

#include "engine/engine.h"
#include "engine/fault.h"
#include "engine/sound_player.h"
#include "engine/sprite.h"
#include "shell/effects.h"
#include "shell/general.h"

namespace pk::games {

using shell::General;

namespace {
struct Flavour {
    const char* name;
    Colour colour;
};

// The draw yields these four only; the scene offers a button for each of them.
constexpr std::array<Flavour, 4> kFlavours{{
    {"red", Colour::from_bytes(243, 16, 6)},
    {"yellow", Colour::from_bytes(243, 224, 56)},
    {"green", Colour::from_bytes(135, 243, 10)},
    {"blue", Colour::from_bytes(1, 216, 244)},
}};
constexpr float kScoopStep = 0.3f;  // seconds between the scoops popping in
}  // namespace

const TypeInfo& Game_10_Script::describe() {
    static const TypeInfo info = pk::describe<Game_10_Script>("Game_10_Script").build();
    return info;
}

std::string& model_flavour(int n) {
    switch (n) {
        case 1:
            return General::Game_10_Current_Color_1;
        case 2:
            return General::Game_10_Current_Color_2;
        case 3:
            return General::Game_10_Current_Color_3;
        default:
            throw LayoutFault("no scoop " + std::to_string(n));
    }
}

void Game_10_Script::on_start() {
    General::Game_10_Current_Flavor = 0;
    General::Game_10_Current_Correct_Flavors = true;
    SceneObject& model = *engine().find("original_icecream_cone");
    for (int i = 1; i <= 3; ++i) {
        const Flavour& flavour =
            kFlavours.at(static_cast<std::size_t>(engine().random().range(0, 4)));
        model_flavour(i) = flavour.name;
        SceneObject& scoop = *model.child("icecream_" + std::to_string(i));
        shell::pop_in(scoop, {1, 1}, kScoopStep * static_cast<float>(i), "sounds/fx_pop_3");
        scoop.get<Sprite>().colour = flavour.colour;
    }
}

}  // namespace pk::games
