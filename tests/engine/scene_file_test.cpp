// Scene files: what a valid file builds, and bad files refused with file, line and object.
#include "engine/scene_file.h"

#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "engine_fixture.h"

namespace {

using pk::testing::EngineFixture;

// Feeds scene JSON to the engine and checks both outcomes: the objects a valid file builds, and
// the error a bad one raises. Valid scenes go through the fixture and load_scene_now, then are
// inspected as live objects. Bad ones go straight to parse_scene_text, and the SceneFileError it
// throws must carry the right line, object and message. The Step and Plan types add a component
// holding a list of records, so that required fields, defaults and ranges inside records can be
// tested; Plan has to be added to an engine's registry before a file can name it.
TEST(SceneFile, BuildsObjectsComponentsTemplatesAndPressBindings) {
    EngineFixture f;
    // The template sets a scale, a Sprite with a picture and an order, and one child. The scene
    // below overrides only some of these, so the checks can tell inherited values from replaced
    // ones.
    f.resource("Prefab/Thing", R"({"objects": [{"name": "thing", "scale": 2,
        "components": [{"type": "Sprite", "picture": "shapes/shape_star", "order": 3}],
        "children": [{"name": "inner"}]}]})");
    f.scene("S", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "a", "position": [1, 2], "rotation": 45, "active": false,
         "components": [{"type": "Sprite", "colour": "#FF000080"}]},
        {"template": "Prefab/Thing", "name": "thing_copy", "position": [5, 6, 7],
         "components": [{"type": "Sprite", "order": 9}], "children": [{"name": "extra"}]}]}]})");
    auto& e = *f.engine;
    ASSERT_TRUE(e.load_scene_now("S"));
    auto canvas = e.find("Canvas");
    auto a = canvas->child("a");
    ASSERT_TRUE(a);
    // The object is inactive, so it is reached through its parent's child(), which also returns
    // inactive children.
    EXPECT_FALSE(a->active_self());
    // A position of two numbers leaves z at 0.
    EXPECT_EQ(a->local_position(), (pk::Vec3{1, 2, 0}));
    // The last two hex digits of the colour are its alpha: 80 hex is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(a->get<pk::Sprite>().colour.a, 128 / 255.0f, 1e-6);
    auto t = e.find("thing_copy");
    ASSERT_TRUE(t);
    // A single number for scale applies to all three axes, and the copy keeps it because the scene
    // object gives no scale of its own.
    EXPECT_EQ(t->local_scale(), (pk::Vec3{2, 2, 2}));
    EXPECT_EQ(t->local_position(), (pk::Vec3{5, 6, 7}));
    // The Sprite listed in the scene is laid over the template's Sprite field by field: order goes
    // from 3 to 9, while picture, which the scene leaves out, stays as the template set it.
    EXPECT_EQ(t->get<pk::Sprite>().order, 9);
    EXPECT_EQ(t->get<pk::Sprite>().picture, "shapes/shape_star");
    // Children listed beside a template are added to the template's own children and do not
    // replace them.
    EXPECT_TRUE(t->child("inner"));
    EXPECT_TRUE(t->child("extra"));
}

// A scene whose objects nest `levels` deep, each the only child of the one before.
std::string nested_children(int levels) {
    std::string text = "{\"objects\": [";
    // Each level opens one object and one array, and the outer wrapper opens two more, so the JSON
    // depth is 2 * levels + 2. For 31 levels that is 64, exactly the limit the parser's message
    // names; one more level would make 66. Every bracket opened here is closed in the loop below,
    // so depth is the only thing that can be refused.
    for (int i = 0; i < levels; ++i) text += "{\"name\": \"n\", \"children\": [";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}

// One refused file and what its error must say. The text is a std::string because some rows are
// assembled at run time, such as the 400 nines or the 30,000 brackets.
struct BadFile {
    const char* what;
    std::string text;
    // Counted from 1. The newlines inside the text are placed to put the fault on this line, so
    // reflowing a row's JSON changes the expected number.
    int line;
    const char* object;
    // Only a part of the error text, found by substring search, so the rest of the wording can
    // change without touching the row.
    const char* message;
};

TEST(SceneFile, RefusesBadFilesWithFileLineAndObject) {
    // Numbers meet several limits, each with its own message. 1e400 does not fit a double; 1e300
    // fits a double but not a float; 2147483648 is one past the largest int; and 2147483647 is a
    // valid int that only the 0 to 1000 range of burst refuses. A row meant for one limit must
    // therefore stay inside the wider ones, or it would be stopped by a different message.
    const BadFile cases[] = {
        {"malformed", "{\"objects\": [\n  {\"name\": \"a\",\n   }\n]}", 3, "", ""},
        {"unknown component",
         "{\"objects\": [\n {\"name\": \"a\"},\n {\"name\": \"b\",\n  \"components\": [\n   "
         "{\"type\": \"Sprit\"}]}]}",
         5, "b", "unknown component \"Sprit\""},
        {"unknown field",
         "{\"objects\": [\n {\"name\": \"Canvas\", \"children\": [\n  {\"name\": \"c\", "
         "\"components\": [{\"type\": \"Sprite\", \"pictur\": \"x\"}]}]}]}",
         3, "c", "unknown field \"pictur\""},
        {"wrong type",
         "{\"objects\": [\n\n {\"name\": \"d\", \"components\": [\n  {\"type\": \"Sprite\", "
         "\"order\": \"ten\"}]}]}",
         4, "d", "field \"order\" must be an integer"},
        {"bad colour",
         "{\"objects\": [{\"name\": \"e\", \"components\": [{\"type\": \"Sprite\", \"colour\": "
         "\"#12\"}]}]}",
         1, "e", "is not a colour"},
        {"a colour of three values",
         "{\"objects\": [{\"name\": \"e\",\n \"components\": [{\"type\": \"Sprite\", \"colour\": "
         "[1, 1, 1]}]}]}",
         2, "e", "field \"colour\" must be a colour (an array of 4 numbers)"},
        {"unknown key", "{\"objects\": [{\"name\": \"f\", \"positon\": [0, 0]}]}", 1, "f",
         "unknown key \"positon\""},
        // The parser would keep the last value and lose the objects of the first, and every
        // line after them would be told wrong.
        {"a key given twice",
         "{\"objects\": [\n {\"name\": \"a\", \"components\": [{\"type\": \"Sprite\"}],\n  "
         "\"components\": [{\"type\": \"Text\"}]}]}",
         3, "", "the key \"components\" is given twice in one object"},
        {"a key given twice, once with escapes",
         "{\"objects\": [{\"name\": \"a\",\n \"\\u006eame\": \"b\"}]}", 2, "",
         "the key \"name\" is given twice"},
        {"missing template", "{\"objects\": [{\"template\": \"Prefab/None\"}]}", 1, "",
         "template \"Prefab/None\""},
        {"unknown enumeration member",
         "{\"objects\": [\n {\"name\": \"g\", \"components\": [{\"type\": \"Sprite\", \"mask\": "
         "\"inisde\"}]}]}",
         2, "g",
         "field \"mask\": \"inisde\" is not a member of MaskInteraction (none (0), inside (1))"},
        {"points that are not pairs",
         "{\"objects\": [\n {\"name\": \"g\", \"components\": [\n  {\"type\": \"PolygonCollider\", "
         "\"points\": [[0, 0], [1, 0, 2], [1, 1]]}]}]}",
         3, "g", "field \"points\" must be an array of points"},
        {"outline crossing itself",
         "{\"objects\": [\n {\"name\": \"h\", \"components\": [\n  {\"type\": \"PolygonCollider\", "
         "\"points\": [[0, 0], [1, 1], [1, 0], [0, 1]]}]}]}",
         3, "h", "field \"points\" of PolygonCollider crosses itself"},
        {"outline of two corners",
         "{\"objects\": [{\"name\": \"i\", \"components\": [{\"type\": \"PolygonCollider\", "
         "\"points\": [[0, 0], [1, 0]]}]}]}",
         1, "i", "needs at least 3 corners"},
        // Hostile values: numbers out of range, nesting too deep, values past their caps.
        {"a number too large for a double",
         "{\"objects\": [\n {\"name\": \"a\",\n  \"position\": [1e400, 0]}]}", 3, "",
         "the number 1e400 is too large"},
        {"a negative one",
         "{\"objects\": [{\"name\": \"a\",\n \"components\": [{\"type\": \"Sprite\", \"order\": "
         "-1e999}]}]}",
         2, "", "is too large"},
        {"an integer past a double",
         "{\"objects\": [\n{\"name\": \"a\", \"rotation\": " + std::string(400, '9') + "}]}", 2, "",
         "is too large"},
        {"a number too large for a float",
         "{\"objects\": [\n {\"name\": \"b\", \"rotation\": 1e300}]}", 2, "b",
         "rotation is too large"},
        {"a field too large for a float",
         "{\"objects\": [\n {\"name\": \"b\", \"components\": [{\"type\": \"Camera\", \"size\": "
         "-1e39}]}]}",
         2, "b", "field \"size\" is too large"},
        {"an integer too large for an int",
         "{\"objects\": [\n {\"name\": \"c\", \"components\": [{\"type\": \"Sprite\", \"order\": "
         "2147483648}]}]}",
         2, "c", "field \"order\" is too large for an integer"},
        {"a press argument too large",
         "{\"objects\": [{\"name\": \"c\", \"press\": [{\"component\": \"Particles\", \"method\": "
         "\"Play\", \"argument\": -9223372036854775807}]}]}",
         1, "c", "a press argument is too large for an integer"},
        {"a scale past the cap", "{\"objects\": [{\"name\": \"d\", \"scale\": [1e9, 1]}]}", 1, "d",
         "scale is out of range"},
        {"a position past the cap",
         "{\"objects\": [{\"name\": \"d\", \"position\": [0, 0, -3e7]}]}", 1, "d",
         "position is out of range"},
        {"a burst past the cap",
         "{\"objects\": [\n{\"name\": \"e\", \"components\": [{\"type\": \"Particles\", \"burst\": "
         "2147483647}]}]}",
         2, "e", "field \"burst\" of Particles must be from 0 to 1000"},
        {"a particle size past the cap",
         "{\"objects\": [{\"name\": \"e\", \"components\": [{\"type\": \"Particles\", \"size\": "
         "1e20}]}]}",
         1, "e", "field \"size\" of Particles must be from 0 to 2000"},
        // Values no game can be played with: a colour's channels past 0 to 1, a collider of
        // negative size.
        {"a colour past its channels",
         "{\"objects\": [\n{\"name\": \"s\", \"components\": [{\"type\": \"Sprite\", \"colour\": "
         "[1e38, -1e38, 3, 4]}]}]}",
         2, "s", "field \"colour\" of Sprite must have each number from 0 to 1"},
        {"a text colour of 1.5",
         "{\"objects\": [{\"name\": \"t\", \"components\": [{\"type\": \"Text\", \"colour\": "
         "[0, 0, 1.5, 1]}]}]}",
         1, "t", "field \"colour\" of Text must have each number from 0 to 1"},
        {"a negative radius",
         "{\"objects\": [{\"name\": \"c\", \"components\": [{\"type\": \"CircleCollider\", "
         "\"radius\": -130}]}]}",
         1, "c", "field \"radius\" of CircleCollider must be from 0 to 1000000"},
        {"a box of negative width",
         "{\"objects\": [{\"name\": \"b\", \"components\": [{\"type\": \"BoxCollider\", "
         "\"size\": [-1, 2]}]}]}",
         1, "b", "field \"size\" of BoxCollider must have each number from 0 to 1000000"},
        {"a font size past the cap",
         "{\"objects\": [{\"name\": \"t\", \"components\": [{\"type\": \"Text\", \"font_size\": "
         "1e6}]}]}",
         1, "t", "field \"font_size\" of Text must be from 0 to 1000"},
        {"30,000 nested arrays",
         "{\"objects\": " + std::string(30000, '[') + std::string(30000, ']') + "}", 1, "",
         "nested deeper than 64 levels"},
        {"10,000 nested children", nested_children(10000), 1, "", "nested deeper than 64 levels"},
        {"outline corners past a float",
         "{\"objects\": [{\"name\": \"i\", \"components\": [{\"type\": \"PolygonCollider\", "
         "\"points\": [[0, 0], [1e300, 0], [0, 1]]}]}]}",
         1, "i", "field \"points\" is too large"},
    };
    // One engine serves all the rows, since only its registry of component types is used and no
    // scene is loaded into it.
    EngineFixture f;
    for (const auto& c : cases) {
        try {
            // The path is only a label for the error text; the JSON is passed in directly. The
            // last argument looks up templates by name, and returning nullptr means there is none,
            // which is what the missing template row relies on.
            pk::parse_scene_text(c.text, "scenes/T.json", f.engine->registry(),
                                 [](const std::string&) { return nullptr; });
            // Reached only when nothing was thrown. ADD_FAILURE does not stop the test, so the
            // remaining rows still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const pk::SceneFileError& e) {
            EXPECT_EQ(e.line, c.line) << c.what << ": " << e.what();
            EXPECT_EQ(e.object, c.object) << c.what;
            // The message has to show the path and line joined by a colon, as in scenes/T.json:3.
            // The exact number is already pinned by the comparison of e.line above.
            EXPECT_NE(std::string(e.what()).find("scenes/T.json:" + std::to_string(c.line)),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    // The deepest nesting allowed still reads.
    EXPECT_NO_THROW(
        pk::parse_scene_text(nested_children(31), "scenes/T.json", f.engine->registry(), {}));
}

// A record type with a field the file must give: leaving it out is refused, the others
// keep the record's defaults.
struct Step {
    std::string name;
    // The value a record keeps when the file leaves count out. It lies inside the range 1 to 9
    // declared below.
    int count = 2;
    // Ties the JSON keys to the members. Only name is marked required, and the pair {1, 9} gives
    // the lowest and highest count accepted, both included.
    static const pk::RecordInfo& describe() {
        static const pk::RecordInfo info = pk::describe_record<Step>("Step")
                                               .required("name", &Step::name)
                                               .field("count", &Step::count, {1, 9})
                                               .build();
        return info;
    }
};

// A component whose only field is a list of Step records, so one file can hold good and bad
// records side by side.
class Plan : public pk::Component {
    // Declares the describe() that is defined outside the class below; without it that definition
    // would not compile.
    PK_COMPONENT(Plan)
public:
    std::vector<Step> steps;
};

// The description is built on the first call and the same object is returned from then on, so both
// tests below register identical information.
const pk::TypeInfo& Plan::describe() {
    static const pk::TypeInfo info =
        pk::describe<Plan>("Plan").field("steps", &Plan::steps).build();
    return info;
}

TEST(SceneFile, ARecordWithoutARequiredFieldIsRefused) {
    EngineFixture f;
    // Has to come before the load: until Plan is registered, a file naming it has an unknown
    // component.
    f.engine->registry().add(Plan::describe());
    f.scene(
        "P",
        R"({"objects": [{"name": "plan", "components": [{"type": "Plan", "steps": [{"name": "a"}, {"name": "b", "count": 5}]}]}]})");
    ASSERT_TRUE(f.engine->load_scene_now("P"));
    const auto& steps = f.engine->find("plan")->get<Plan>().steps;
    ASSERT_EQ(steps.size(), 2u);
    // The first record gives no count and so keeps the default of 2, while the second one's 5
    // replaces it.
    EXPECT_EQ(steps[0].count, 2);
    EXPECT_EQ(steps[1].name, "b");
    EXPECT_EQ(steps[1].count, 5);
    try {
        pk::parse_scene_text(
            "{\"objects\": [{\"name\": \"plan\", \"components\": [{\"type\": \"Plan\", \"steps\": "
            "[\n{\"name\": \"a\"},\n{\"count\": 1}]}]}]}",
            "scenes/P.json", f.engine->registry(), [](const std::string&) { return nullptr; });
        ADD_FAILURE() << "accepted";
    } catch (const pk::SceneFileError& e) {
        EXPECT_EQ(e.line, 3) << e.what();
        EXPECT_EQ(e.object, "plan");
        // Records are numbered from 1 in the message, so the second element of the list is record
        // 2.
        EXPECT_NE(std::string(e.what()).find("field \"steps\", record 2 needs \"name\""),
                  std::string::npos)
            << e.what();
    }
}

TEST(SceneFile, ARecordFieldOutsideItsRangeIsRefused) {
    EngineFixture f;
    f.engine->registry().add(Plan::describe());
    // 0 and 10 are the nearest integers outside 1 to 9 and so pin both ends of the range.
    // 2147483647 still fits an int, so it must be refused by the range and not as too large for an
    // integer.
    for (const char* count : {"0", "-5", "10", "2147483647"}) {
        try {
            // The first record is valid and leaves count out, which shows that the error names the
            // record at fault and not merely the field.
            pk::parse_scene_text(
                std::string("{\"objects\": [{\"name\": \"plan\", \"components\": [{\"type\": "
                            "\"Plan\", \"steps\": [\n{\"name\": \"a\"},\n{\"name\": \"b\", "
                            "\"count\": ") +
                    count + "}]}]}]}",
                "scenes/P.json", f.engine->registry(), [](const std::string&) { return nullptr; });
            ADD_FAILURE() << count << " accepted";
        } catch (const pk::SceneFileError& e) {
            EXPECT_EQ(e.line, 3) << e.what();
            EXPECT_NE(std::string(e.what()).find(
                          "field \"steps\", record 2 field \"count\" must be from 1 to 9"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
