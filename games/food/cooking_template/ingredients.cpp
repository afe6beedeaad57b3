// The descriptions through which scene files write a recipe: members by name or value, and
// every field optional with the defaults of a new record (no name, quantity 1, type 0).
#include "games/food/cooking_template/ingredients.h"

namespace pk::games {

const EnumInfo& describe_enum(IngredientsCookingEnum) {
    static const EnumInfo info = describe_enumeration<IngredientsCookingEnum>(
        "IngredientsCookingEnum", {{"Liquid", IngredientsCookingEnum::Liquid},
                                   {"Food", IngredientsCookingEnum::Food},
                                   {"Salt", IngredientsCookingEnum::Salt}});
    return info;
}

const RecordInfo& Ingredients::describe() {
    static const RecordInfo info =
        describe_record<Ingredients>("Ingredients")
            .field("IngredientName", &Ingredients::IngredientName)
            .field("IngredientQuantity", &Ingredients::IngredientQuantity, {1, kMostPiecesInAGroup})
            .field("IngredientType", &Ingredients::IngredientType)
            .build();
    return info;
}

}  // namespace pk::games
