// A broken game scene or star-burst template met from the map, as a child meets it: the
// press is refused with one fault line naming the file, and the map stays playable.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
    const int line = 1 + static_cast<int>(std::count(
                             text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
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

}  // namespace
}  // namespace pk::hub
