// A broken game scene or star-burst template met from the map, as a child meets it: the
// press is refused with one fault line naming the file, and the map stays playable. So is a
// game scene whose values no child could win with, and the checker names it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/scene_checker.h"
#include "engine/animation_player.h"
#include "engine_fixture.h"
#include "tests/hub/map_support.h"

namespace pk::hub {
namespace {

using testing::MapRun;
using testing::MapRunOptions;

std::string real_scene(const std::string& name) {
    std::ifstream in(std::string(PK_ASSETS_DIR) + "/scenes/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct BrokenFront {
    std::filesystem::path dir = pk::testing::make_temp_dir("bad-files");
    ~BrokenFront() { std::filesystem::remove_all(dir); }
};

// The line of the first `what` in `text`, from 1; -1 when it is not there.
int line_of(const std::string& text, const std::string& what) {
    const auto at = text.find(what);
    return at == std::string::npos
               ? -1
               : 1 + static_cast<int>(std::count(
                         text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

void expect_map_still_plays(MapRun& run) {
    EXPECT_EQ(run.engine->active_scene(), "MainScene");
    run.tap("background_main_park_slide");
    EXPECT_EQ(run.obj("BearAnimation").get<AnimationPlayer>().current_state(),
              "character_main_slide");
}

TEST(BadFilesOnTheMap, AGameSceneWithANumberPastADoubleGivesTheMapBack) {
    BrokenFront front;
    std::string text = real_scene("Game_2_Scene");
    // The first object's x becomes a number past a double.
    const std::string key = "\"position\": [";
    const auto at = text.find(key);
    ASSERT_NE(at, std::string::npos);
    const auto x = at + key.size();
    text.replace(x, text.find(',', x) - x, "-1e400");
    const int line = line_of(text, key);
    pk::testing::write_file(front.dir / "scenes/Game_2_Scene.json", text);

    MapRun run(MapRunOptions{.front = front.dir});
    run.enter("MainScene");
    run.tap("Game_2");
    run.wait(1.8);
    ASSERT_EQ(run.faults().size(), 1u);
    EXPECT_NE(run.faults()[0].find("Game_2_Scene.json:" + std::to_string(line) +
                                   ": the number -1e400 is too large"),
              std::string::npos)
        << run.faults()[0];
    // The fader goes back to its place: the child sees the map again, not a covered screen.
    run.wait(0.5);
    EXPECT_EQ(run.obj("transition").local_position(), (Vec3{0, -5000, 0}));
    expect_map_still_plays(run);
}

TEST(BadFilesOnTheMap, AStarBurstTemplateThatIncludesItselfIsOneFaultAndTheMapGoesOn) {
    BrokenFront front;
    pk::testing::write_file(
        front.dir / "resources/Prefab/PrefabStarFx.json",
        R"({"objects": [{"name": "star", "children": [{"template": "Prefab/PrefabStarFx"}]}]})");
    MapRun run(MapRunOptions{.front = front.dir});
    run.enter("MainScene");
    run.tap("Game_2");
    run.wait(0.5);
    ASSERT_EQ(run.faults().size(), 1u);
    EXPECT_NE(run.faults()[0].find(
                  "templates include each other: Prefab/PrefabStarFx -> Prefab/PrefabStarFx"),
              std::string::npos)
        << run.faults()[0];
    expect_map_still_plays(run);
}

// A real game scene with one value changed to `to`, the line it is on, and what the refusal
// says there.
struct Unwinnable {
    const char* scene;
    const char* from;  // in the real file
    const char* to;
    const char* told;
    const char* line_of;  // the text whose line the refusal names (the object's, or `to`)
};

// The scene with the value changed is refused as it is loaded from the map, which plays on.
// A copy goes to `checked` as scene `copy`, for the checker, whose refusal it is to name
// its file and line and what it is told. Asserts end one case, not the rest.
void expect_refused(const Unwinnable& c, const std::filesystem::path& checked,
                    const std::string& copy,
                    std::vector<std::pair<std::string, std::string>>& told) {
    BrokenFront front;
    std::string text = real_scene(c.scene);
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    const std::string file = front.dir.string() + "/scenes/" + c.scene + ".json";
    pk::testing::write_file(file, text);
    const std::string line = std::to_string(line_of(text, c.line_of));
    const std::string copied = checked.string() + "/scenes/" + copy + ".json";
    pk::testing::write_file(copied, text);
    told.emplace_back(copied + ":" + line + ": ", c.told);

    MapRun run(MapRunOptions{.front = front.dir});
    run.enter("MainScene");
    run.engine->load_scene(c.scene);
    run.frames(2);
    ASSERT_EQ(run.faults().size(), 1u);
    EXPECT_NE(run.faults()[0].find(file + ":" + line + ": "), std::string::npos) << run.faults()[0];
    EXPECT_NE(run.faults()[0].find(c.told), std::string::npos) << run.faults()[0];
    expect_map_still_plays(run);
}

TEST(BadFilesOnTheMap, AGameSceneNoChildCouldWinGivesTheMapBackAndTheCheckerNamesIt) {
    const char* const controller = "{\"name\": \"_GameMainController\"";
    const Unwinnable cases[] = {
        {"Game_8_Scene", "\"carrot_slices\", \"IngredientQuantity\": 2",
         "\"carrot_slices\", \"IngredientQuantity\": 0",
         "record 2 field \"IngredientQuantity\" must be from 1 to 3", "\"carrot_slices\""},
        {"Game_8_Scene", "\"carrot_slices\", \"IngredientQuantity\": 2",
         "\"carrot_slices\", \"IngredientQuantity\": -5",
         "record 2 field \"IngredientQuantity\" must be from 1 to 3", "\"carrot_slices\""},
        {"Game_8_Scene", "\"TotalIngredientsGroups\": 8", "\"TotalIngredientsGroups\": -1",
         "TotalIngredientsGroups must be from 1 to the 8 groups of IngredientsName, not -1",
         controller},
        {"Game_9_Scene", "\"TotalIngredientsGroups\": 8", "\"TotalIngredientsGroups\": 0",
         "TotalIngredientsGroups must be from 1 to the 8 groups of IngredientsName, not 0",
         controller},
        {"Game_8_Scene", "\"TotalIngredientsGroups\": 8", "\"TotalIngredientsGroups\": 100",
         "not 100", controller},
        {"Game_9_Scene", "\"TotalIngredientsGroups\": 8", "\"TotalIngredientsGroups\": 2147483647",
         "not 2147483647", controller},
        {"Game_15_Scene", "\"TotalIngredientsGroups\": 8", "\"TotalIngredientsGroups\": 100",
         "field \"TotalIngredientsGroups\" of Game_15_Main_Script must be from 1 to 8", controller},
        {"Game_13_Scene", "\"type\": \"Pizza_Template_Main_Script\",",
         "\"type\": \"Pizza_Template_Main_Script\", \"TotalIngredientsByGroup\": 5,",
         "field \"TotalIngredientsByGroup\" of Pizza_Template_Main_Script must be from 1 to 4",
         controller},
        {"Game_13_Scene", "\"type\": \"Pizza_Template_Main_Script\",",
         "\"type\": \"Pizza_Template_Main_Script\", \"TotalIngredientsGroups\": 5,",
         "TotalIngredientsGroups must be from 1 to the 4 toppings of IngredientsName, not 5",
         controller},
        {"Game_2_Scene", "\"colour\": [1, 1, 1, 1]", "\"colour\": [1e38, -1e38, 3, 4]",
         "field \"colour\" of Sprite must have each number from 0 to 1", "[1e38, -1e38, 3, 4]"},
        {"Game_2_Scene", "\"radius\": 1.8", "\"radius\": -130",
         "field \"radius\" of CircleCollider must be from 0 to 1000000", "\"radius\": -130"},
    };
    // The checker looks at every copy in one pass: its art check alone takes seconds.
    BrokenFront checked;
    std::vector<std::pair<std::string, std::string>> told;
    int copies = 0;
    for (const Unwinnable& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ": " + c.to);
        expect_refused(c, checked.dir, "Unwinnable_" + std::to_string(++copies), told);
    }
    app::CheckOptions check;
    check.roots = {checked.dir, PK_ASSETS_DIR, PK_GENERATED_ASSETS_DIR};
    check.scenes = {"IntroScene"};
    check.seconds = 0;
    const auto findings = app::check_assets(check);
    std::string report;
    for (const auto& finding : findings) report += finding.text() + "\n";
    for (const auto& expected : told) {
        EXPECT_TRUE(std::any_of(findings.begin(), findings.end(),
                                [&](const auto& f) {
                                    const std::string text = f.text();
                                    return text.find(expected.first) == 0 &&
                                           text.find(expected.second) != std::string::npos;
                                }))
            << expected.first << expected.second << "\n"
            << report;
    }
}

}  // namespace
}  // namespace pk::hub
