// The cooking game's recipe: one Ingredients record per group of the meal, written in the
// scene file as a list on the main component ({"IngredientName": "#F13528",
// "IngredientQuantity": 2, "IngredientType": "Liquid"}).
#pragma once

#include <cstdint>
#include <string>

#include "engine/field_value.h"

namespace pk::games {

// How an ingredient is brought and added. 0 is no member: the type of a record whose type
// the scene file does not set.
enum class IngredientsCookingEnum : std::int32_t { Liquid = 1, Food = 2, Salt = 3 };
const EnumInfo& describe_enum(IngredientsCookingEnum);

// A group's pieces stand in a column below its template, 130 layout units apart: a fourth
// would stand below the design area, out of a child's reach on a wide screen.
inline constexpr int kMostPiecesInAGroup = 3;

struct Ingredients {
    // Liquid: its colour as an HTML colour text; Food: a picture in "objects/"; Salt: unused.
    std::string IngredientName;
    int IngredientQuantity = 1;  // pieces, and meal slots, in the group: 1 to 3
    IngredientsCookingEnum IngredientType{};

    static const RecordInfo& describe();
};

}  // namespace pk::games
