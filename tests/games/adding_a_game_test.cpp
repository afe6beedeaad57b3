// docs/adding-a-game.md followed to the letter: the files of its whole game (a catalogue
// entry, a scene, two pictures and a headless script) are written in front of the real assets,
// the checker finds nothing in them, and the script played from the map at every window shape
// finds the new button, opens the game, wins it, and the play room shows its toy won.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/scene_checker.h"
#include "engine/pointer.h"
#include "engine/sprite.h"
#include "engine_fixture.h"
#include "tests/game_run.h"

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The doc's fenced blocks, by what their opening line names after the language: a file's path,
// or "catalogue entry".
std::vector<std::pair<std::string, std::string>> doc_blocks() {
    std::istringstream doc(read_text(fs::path(PK_SOURCE_DIR) / "docs/adding-a-game.md"));
    std::vector<std::pair<std::string, std::string>> out;
    std::string line;
    bool inside = false;
    while (std::getline(doc, line)) {
        if (line.rfind("```", 0) == 0) {
            inside = !inside;
            const auto space = line.find(' ');
            if (inside)
                out.emplace_back(space == std::string::npos ? "" : line.substr(space + 1), "");
            continue;
        }
        if (inside) out.back().second += line + "\n";
    }
    return out;
}

// The doc's game in a folder of its own, in front of the real assets.
struct DocGame {
    fs::path front = pk::testing::make_temp_dir("new-game");
    std::string script;

    DocGame() {
        for (const auto& [target, text] : doc_blocks()) {
            if (target == "catalogue entry") {
                std::string catalogue =
                    read_text(fs::path(PK_ASSETS_DIR) / "resources/Prefab/PrefabGames.json");
                const auto end = catalogue.rfind("]}]}");
                catalogue.insert(end, ",\n      " + text.substr(0, text.size() - 1));
                pk::testing::write_file(front / "resources/Prefab/PrefabGames.json", catalogue);
            } else if (target.rfind("assets/", 0) == 0) {
                pk::testing::write_file(front / target.substr(7), text);
            } else if (target.rfind("tests/games/scripts/", 0) == 0) {
                script = text;
            }
        }
    }
    ~DocGame() { fs::remove_all(front); }
};

TEST(AddingAGame, TheDocsGameIsOnTheMapOpensAndItsToyStandsInThePlayRoom) {
    DocGame game;
    ASSERT_TRUE(fs::exists(game.front / "resources/Prefab/PrefabGames.json"));
    ASSERT_TRUE(fs::exists(game.front / "scenes/Game_20_Scene.json"));
    ASSERT_FALSE(game.script.empty());

    pk::app::CheckOptions options;
    options.roots = {game.front, PK_ASSETS_DIR, PK_GENERATED_ASSETS_DIR};
    options.scenes = {"Game_20_Scene"};
    for (const auto& f : pk::app::check_assets(options)) ADD_FAILURE() << f.text();

    for (auto [w, h] : {std::pair{1280, 800}, {608, 1080}, {1024, 768}, {1920, 820}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        pk::testing::GameRunOptions run_options;
        run_options.front_roots = {game.front};
        pk::testing::GameRun run(std::move(run_options));
        run.engine->set_screen_size(w, h);
        ASSERT_TRUE(run.engine->load_scene_now("MainScene"));
        run.frame();
        ASSERT_TRUE(run.exists("Game_20")) << "no button on the map";
        std::istringstream script(game.script);
        for (const auto& command : pk::app::parse_script(script)) run.driver->run(command);

        EXPECT_EQ(pk::testing::scenes_loaded(*run.engine),
                  (std::vector<std::string>{"MainScene", "Game_20_Scene", "PlayRoom_Scene"}));
        EXPECT_EQ(run.engine->settings().get_int("RewardToyList_20", 0), 1);
        pk::SceneObject& toy = run.object("reward_20");
        EXPECT_EQ(toy.get<pk::Sprite>().colour, (pk::Colour{1, 1, 1, 1}));
        EXPECT_EQ(toy.get<pk::Sprite>().picture, "rewards/reward_20");
        EXPECT_FALSE(toy.child("question")->active_self());
        std::string why;
        const auto at = run.driver->finger_point("reward_20", why);
        ASSERT_TRUE(at) << why;
        EXPECT_EQ(pk::Pointer::hit_test(*run.engine, *at).get(), &toy) << "the toy is not on top";
        for (const auto& line : pk::testing::faults(*run.engine)) ADD_FAILURE() << line;
        // The driver says so when a tap finds what it names off the screen or under another.
        for (const auto& e : pk::testing::trace_events(*run.engine, "log")) {
            EXPECT_EQ(e.value("text", "").find("script line"), std::string::npos)
                << e.value("text", "");
        }
    }
}

}  // namespace
