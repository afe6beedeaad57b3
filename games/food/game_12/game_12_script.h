// Game 12, pizza: four toppings in a fixed order (tomato, pepperoni, basil, mushroom), four
// pieces each, laid out as a column while the topping's four spots pop in on the pizza.
// On "Canvas"; the progress lives in General, set afresh when the scene starts.
#pragma once

#include <string>

#include "engine/component.h"

namespace pk::games {

class Game_12_Script : public Component {
    PK_COMPONENT(Game_12_Script)
public:
    static constexpr int kPiecesPerTopping = 4;

    // The piece name (and picture "objects/" + name) of topping 1 to 4; its spots are this
    // name + "_" + N.
    static std::string topping_name(int topping);

    // Lays out the current topping, or nothing once all four are done.
    void AddIngredients();
    // Piece `position` (1 to 4) of the current topping.
    void AddFirstCharacter(int position);
    // Spot `position` of the current topping.
    void ShowShadow(int position);

    void on_start() override;
};

}  // namespace pk::games
