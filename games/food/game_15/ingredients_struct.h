// One layer of Game 15's burger recipe: the picture "objects/" + IngredientName, and how
// many pieces (and meal slots) the layer has.
#pragma once

#include <string>
#include <utility>

namespace pk::games {

struct IngredientsStruct {
    IngredientsStruct(std::string name, int quantity)
        : IngredientName(std::move(name)), IngredientQuantity(quantity) {}

    std::string IngredientName;
    int IngredientQuantity;
};

}  // namespace pk::games
