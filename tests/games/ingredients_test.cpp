// The cooking recipe in a scene file: a list of Ingredients records with their types by
// name or value and the record's defaults for what a record leaves out; a bad record is
// refused with file, line and object; a copied object gets a recipe of its own; the dump
// writes the recipe back as a scene file would.
#include "games/food/cooking_template/ingredients.h"

#include <gtest/gtest.h>

#include "app/headless_driver.h"
#include "engine/scene_file.h"
#include "engine_fixture.h"

namespace {

using pk::games::Ingredients;
using Type = pk::games::IngredientsCookingEnum;

// Holds a recipe as the cooking game's main component does.
class RecipeHolder : public pk::Component {
    // No describe() is written out in the class, so the macro has to declare the one defined
    // below.
    PK_COMPONENT(RecipeHolder)
public:
    std::vector<Ingredients> IngredientsName;
    int TotalIngredientsGroups = 4;
};

// The description is built once, on the first call, and lives for the rest of the run, so the
// returned reference stays valid. The quoted names are the keys used in the scene text and in the
// dump, so they must match both.
const pk::TypeInfo& RecipeHolder::describe() {
    static const pk::TypeInfo info =
        pk::describe<RecipeHolder>("RecipeHolder")
            .field("IngredientsName", &RecipeHolder::IngredientsName)
            .field("TotalIngredientsGroups", &RecipeHolder::TotalIngredientsGroups)
            .build();
    return info;
}

// The registry must know RecipeHolder before a scene naming it is read, so the type is added as
// soon as the fixture exists. Each test makes its own fixture and so its own engine.
struct Recipe : pk::testing::EngineFixture {
    Recipe() { engine->registry().add(RecipeHolder::describe()); }
};

// Each record leaves out something different: a type by name, a type by value, a type alone, a
// name alone, and nothing at all.
const char* const kSoup = R"({"objects": [
  {"name": "_GameMainController", "components": [
    {"type": "RecipeHolder", "TotalIngredientsGroups": 5, "IngredientsName": [
      {"IngredientName": "#E8A23A", "IngredientQuantity": 2, "IngredientType": "Liquid"},
      {"IngredientName": "carrot", "IngredientQuantity": 3, "IngredientType": 2},
      {"IngredientType": "Salt"},
      {"IngredientName": "peas"},
      {}]}]}]})";

TEST(Ingredients, ARecipeIsReadFromTheSceneFileWithTheRecordsDefaults) {
    Recipe f;
    f.scene("Soup", kSoup);
    auto& e = *f.engine;
    ASSERT_TRUE(e.load_scene_now("Soup"));
    const auto& recipe = e.find("_GameMainController")->get<RecipeHolder>().IngredientsName;
    // A fatal check, because the loop below indexes the expected table by the recipe's size.
    ASSERT_EQ(recipe.size(), 5u);
    struct Expected {
        const char* name;
        int quantity;
        int type;
    };
    // Left-out fields show the defaults: an empty name, quantity 1 and type 0. Type 0 is no named
    // member, it only means that none was set.
    const Expected expected[] = {
        {"#E8A23A", 2, 1}, {"carrot", 3, 2}, {"", 1, 3}, {"peas", 1, 0}, {"", 1, 0}};
    for (std::size_t i = 0; i < recipe.size(); ++i) {
        EXPECT_EQ(recipe[i].IngredientName, expected[i].name) << "record " << i + 1;
        EXPECT_EQ(recipe[i].IngredientQuantity, expected[i].quantity) << "record " << i + 1;
        EXPECT_EQ(static_cast<int>(recipe[i].IngredientType), expected[i].type)
            << "record " << i + 1;
    }
}

TEST(Ingredients, ACopyGetsARecipeOfItsOwnAndTheDumpWritesItBack) {
    Recipe f;
    f.scene("Soup", kSoup);
    auto& e = *f.engine;
    ASSERT_TRUE(e.load_scene_now("Soup"));
    auto source = e.find("_GameMainController");
    // The copy is made before either recipe is changed, so any later difference between the two
    // comes from this test's own edits.
    pk::SceneObject& copy = e.copy(*source, nullptr);
    // What the cooking game does when its scene starts: a placeholder at index 0.
    auto& copied = copy.get<RecipeHolder>().IngredientsName;
    // The insertion moves every record up by one: the soup's first record is now copied[1] and the
    // carrot copied[2]. The reference names the vector itself, so it outlives a reallocation.
    copied.insert(copied.begin(), Ingredients{});
    // If the two objects shared one recipe, the source's first record would read 9 below instead
    // of 2, and its size would be 6 instead of 5.
    copied[1].IngredientQuantity = 9;
    const auto& original = source->get<RecipeHolder>().IngredientsName;
    ASSERT_EQ(original.size(), 5u);
    EXPECT_EQ(original[0].IngredientQuantity, 2);
    EXPECT_EQ(original[0].IngredientName, "#E8A23A");
    ASSERT_EQ(copied.size(), 6u);
    EXPECT_EQ(copied[2].IngredientType, Type::Food);

    // The source comes first in scene order; its copy keeps its name.
    const auto dump = pk::app::dump_state(e);
    for (const auto& o : dump["objects"]) {
        // The copy has the same path, but its index 0 holds the placeholder. The loop therefore
        // stops after the first match, the source.
        if (o["path"] != "_GameMainController") continue;
        const auto& fields = o["components"][0]["fields"];
        EXPECT_EQ(fields["IngredientsName"][0]["IngredientType"], "Liquid");
        EXPECT_EQ(fields["IngredientsName"][1]["IngredientName"], "carrot");
        // Record 5 was the empty one. Type 0 has no name to write, so the dump gives the bare
        // number, while a set type such as "Liquid" is written by name.
        EXPECT_EQ(fields["IngredientsName"][4]["IngredientType"], 0)
            << "an unset type is its value";
        EXPECT_EQ(fields["IngredientsName"][4]["IngredientQuantity"], 1);
        break;
    }
}

struct BadRecipe {
    const char* what;
    const char* recipe;  // the value of IngredientsName, starting on line 3 of the file
    int line;
    // Only a part of the message, looked up anywhere in the full text, so a case can quote just
    // what matters to it.
    const char* message;
};

TEST(Ingredients, BadRecordsAreRefusedWithFileLineAndObject) {
    const BadRecipe cases[] = {
        {"unknown type name",
         "[\n  {\"IngredientType\": \"Liquid\"},\n  {\"IngredientName\": \"pea\", "
         "\"IngredientType\": \"Soup\"}]",
         5,
         "field \"IngredientsName\", record 2 field \"IngredientType\": \"Soup\" is not a member "
         "of IngredientsCookingEnum "
         "(Liquid (1), Food (2), Salt (3))"},
        {"type name in the wrong case", "[{\"IngredientType\": \"liquid\"}]", 3,
         "\"liquid\" is not a member"},
        {"unknown type value", "[\n  {\"IngredientType\": 7}]", 4,
         "record 1 field \"IngredientType\": 7 is not a value of IngredientsCookingEnum"},
        {"unset type written out", "[{\"IngredientType\": 0}]", 3, "0 is not a value"},
        {"type neither name nor value", "[{\"IngredientType\": true}]", 3,
         "must be a member of IngredientsCookingEnum by name or value"},
        {"quantity as a text", "[{}, {},\n {\"IngredientQuantity\": \"two\"}]", 4,
         "record 3 field \"IngredientQuantity\" must be an integer"},
        {"misspelt field", "[\n {\"IngredientQuantitiy\": 2}]", 4,
         "record 1: unknown field \"IngredientQuantitiy\" of Ingredients"},
        {"record not an object", "[{}, \"carrot\"]", 3,
         "record 2 must be an object of Ingredients fields"},
        {"recipe not a list", "{\"IngredientName\": \"carrot\"}", 3,
         "field \"IngredientsName\" must be an array of Ingredients records"},
    };
    Recipe f;
    for (const auto& c : cases) {
        const std::string text =
            std::string(
                "{\"objects\": [\n {\"name\": \"_GameMainController\", \"components\": [\n") +
            "  {\"type\": \"RecipeHolder\", \"IngredientsName\": " + c.recipe + "}]}]}";
        try {
            // The text is only parsed against the registry and no scene is loaded, so one fixture
            // serves all the cases.
            pk::parse_scene_text(text, "scenes/Game_8_Scene.json", f.engine->registry(),
                                 [](const std::string&) { return nullptr; });
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const pk::SceneFileError& e) {
            EXPECT_EQ(e.line, c.line) << c.what << ": " << e.what();
            EXPECT_EQ(e.object, "_GameMainController") << c.what;
            EXPECT_NE(
                std::string(e.what()).find("scenes/Game_8_Scene.json:" + std::to_string(c.line)),
                std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

}  // namespace
