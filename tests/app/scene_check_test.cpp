// The scene checker on the real assets (no finding may ship) and on a folder of broken
// files in front of them, where it must name each mistake with its file and object; and
// pipkin-play --check's exit status for both.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/scene_checker.h"
#include "engine/component.h"
#include "engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// The same two folders follow the test's own folder in the broken runs below, so a folder added
// here has to be added there as well.
std::vector<fs::path> real_roots() {
    return {PK_ASSETS_DIR, PK_GENERATED_ASSETS_DIR};
}

TEST(SceneCheck, TheRealAssetsHaveNoFinding) {
    pk::app::CheckOptions options;
    options.roots = real_roots();
    // A non-fatal failure for each finding, so one run lists them all instead of stopping at the
    // first.
    for (const auto& f : pk::app::check_assets(options)) ADD_FAILURE() << f.text();
}

// Calls by name a method its description does not list, as a game whose author forgot one.
class ForgetfulScript : public pk::Component {
    PK_COMPONENT(ForgetfulScript)
public:
    // The name is only looked up while the scene runs, so this mistake shows as a fault during
    // play and not when the file is read.
    void on_start() override { invoke("SwitchCameras", 0.5f); }
};

const pk::TypeInfo& ForgetfulScript::describe() {
    // The description gives the type's name and no method, which is what makes the call by name
    // fail. Being a function-local static, it is built once and the returned reference stays
    // valid.
    static const pk::TypeInfo info = pk::describe<ForgetfulScript>("ForgetfulScript").build();
    return info;
}

// Copies "tmpl" when pressed, as a tray hands the child a piece.
class PressCopier : public pk::Component {
    PK_COMPONENT(PressCopier)
public:
    void on_press() override {
        // The copy happens only in answer to a press, so a checker that merely let the scene run
        // would not learn that "tmpl" is a template.
        if (auto source = engine().find("tmpl")) engine().copy(*source, nullptr);
    }
};

const pk::TypeInfo& PressCopier::describe() {
    static const pk::TypeInfo info = pk::describe<PressCopier>("PressCopier").build();
    return info;
}

// Reads the shipped scene, not a copy in a test folder. A file that cannot be opened gives an
// empty string, which the caller notices because the text it looks for is missing.
std::string real_scene(const std::string& name) {
    std::ifstream in(std::string(PK_ASSETS_DIR) + "/scenes/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the whole broken folder on construction and deletes it on destruction, so whatever reads
// the files, or the out.txt put beside them, must be done before the object goes out of scope.
struct BrokenAssets {
    fs::path dir = pk::testing::make_temp_dir("check");
    BrokenAssets() {
        using pk::testing::write_file;
        write_file(dir / "scenes/Broken.json", R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 400}]},
  {"name": "pic", "components": [{"type": "Sprite", "picture": "nowhere/none"}]},
  {"name": "sound", "components": [{"type": "SoundPlayer", "clip": "sounds/none"}]},
  {"name": "anim", "components": [{"type": "AnimationPlayer", "controller": "anim/none"}]},
  {"name": "shape", "components": [{"type": "AnimationPlayer", "controller": "anim/shape", "initial_state": "shape_sad"}]},
  {"name": "button", "components": [{"type": "CircleCollider"}],
   "press": [{"component": "Particles", "method": "Play"}]},
  {"name": "scribble", "components": [{"type": "Sprite", "picture": "huge/scribble"}]},
  {"template": "Prefab/NoPicture"}
]})");
        // A picture of more numbers than the rasteriser is given.
        std::string ones;
        // 8001 numbers is one more than the 8000 the expected message names, so the path data
        // alone passes the limit.
        for (int i = 0; i < 8001; ++i) ones += "1 ";
        write_file(dir / "resources/huge/scribble.svg",
                   "<svg xmlns='http://www.w3.org/2000/svg' width='1' height='1'>\n<path d='M" +
                       ones + "'/></svg>");
        // Only the test's checker knows this component; to the game the file is refused.
        write_file(
            dir / "scenes/Forgetful.json",
            R"({"objects": [{"name": "forgetful", "components": [{"type": "ForgetfulScript"}]}]})");
        // A template copied only when a child presses the tray, parked within reach.
        write_file(dir / "scenes/Tray.json", R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 400}]},
  {"name": "tray", "position": [200, -100], "components": [{"type": "CircleCollider", "radius": 50}, {"type": "PressCopier"}]},
  {"name": "tmpl", "position": [0, 700], "components": [{"type": "CircleCollider", "radius": 50}]}
]})");
        // Broken.json includes this template, yet the missing picture is expected under this file,
        // with the object path "holder/face", and only once.
        write_file(
            dir / "resources/Prefab/NoPicture.json",
            R"({"objects": [{"name": "holder", "children": [{"name": "face", "components": [{"type": "Sprite", "picture": "faces/none"}]}]}]})");
        // The template includes itself, the shortest possible cycle. None of the scenes written
        // here uses it, so it is found only if templates are checked on their own.
        write_file(dir / "resources/Prefab/Cycle.json",
                   R"({"objects": [{"name": "c", "children": [{"template": "Prefab/Cycle"}]}]})");
        // 1e400 is beyond the largest double, about 1.8e308, so the number is refused and the
        // whole controller with it.
        write_file(dir / "resources/anim/refused.json",
                   R"({"states": {"s": {"duration": 1e400}}})");
        // Here the missing picture is named by a key of an animation track, not by a Sprite, so it
        // has to be looked for inside the states.
        write_file(
            dir / "resources/anim/blinks.json",
            R"({"states": {"s": {"duration": 1, "tracks": [{"property": "picture", "keys": [[0, "faces/gone"]]}]}}})");
        // Game 2 with its shape template parked where a child could touch it.
        std::string game = real_scene("Game_2_Scene");
        const auto at = game.find("\"anchored_position\": [0, 2000]");
        // Stops loudly if the shipped scene no longer holds this text; otherwise the scene would
        // be written unchanged and the test would fail later for a less obvious reason.
        if (at == std::string::npos) throw std::runtime_error("Game 2's template moved");
        // 30 is the exact length of the text searched for: 19 characters for the quoted key, 2 for
        // the colon and space, 9 for "[0, 2000]". Change the searched text and this count must
        // change too.
        game.replace(at, 30, "\"anchored_position\": [0, 900]");
        write_file(dir / "scenes/Game_2_Scene.json", game);
    }
    ~BrokenAssets() { fs::remove_all(dir); }
};

TEST(SceneCheck, EveryBrokenThingIsNamedWithItsFileAndObject) {
    BrokenAssets broken;
    pk::app::CheckOptions options;
    // The first folder wins: its Game_2_Scene.json is checked in place of the shipped one. The
    // real folders are still needed behind it, as Broken.json uses "anim/shape", which is not
    // written above.
    options.roots = {broken.dir, PK_ASSETS_DIR, PK_GENERATED_ASSETS_DIR};
    options.scenes = {"Broken", "Forgetful", "Game_2_Scene", "Tray"};
    // Without these two the checker would report the components as unknown, as the executable does
    // below, and would not reach the mistakes they make during play.
    options.more_components = [](pk::ComponentRegistry& r) {
        r.add(ForgetfulScript::describe());
        r.add(PressCopier::describe());
    };
    const auto findings = pk::app::check_assets(options);
    const std::string scene = (broken.dir / "scenes/Broken.json").string();
    const std::string resources = (broken.dir / "resources").string();
    const std::string game2 = (broken.dir / "scenes/Game_2_Scene.json").string();
    // File and object must match exactly, while the message need only contain the text given. That
    // lets the two template rows stop at "(x", before the coordinates.
    struct Expected {
        std::string file;
        std::string object;
        std::string message;
    };
    const Expected expected[] = {
        {scene, "pic", "Sprite.picture names the picture \"nowhere/none\", which does not exist"},
        {scene, "sound",
         "SoundPlayer.clip names the sound clip \"sounds/none\", which does not exist"},
        {scene, "anim",
         "AnimationPlayer.controller names the animation controller \"anim/none\", which does not "
         "exist"},
        {scene, "shape",
         "AnimationPlayer.initial_state names the animation state \"shape_sad\", which does not "
         "exist"},
        {scene, "shape", "moves \"kawaii_faces_2\", which the object does not have"},
        {scene, "button", "a press calls Particles.Play, but the object has no Particles"},
        {scene, "",
         "while playing 12 s: fault in scene Broken, object button, component Particles: no "
         "Particles.Play"},
        {broken.dir.string() + "/scenes/Forgetful.json", "",
         "while playing 12 s: fault in scene Forgetful, object forgetful, component "
         "ForgetfulScript: no method SwitchCameras"},
        {resources + "/Prefab/NoPicture.json", "holder/face",
         "the picture \"faces/none\", which does not exist"},
        {resources + "/Prefab/Cycle.json", "c",
         "templates include each other: Prefab/Cycle -> Prefab/Cycle"},
        {resources + "/anim/refused.json", "",
         "animation controller refused: the number 1e400 is too large"},
        {resources + "/anim/blinks.json", "",
         "state \"s\" shows the picture \"faces/gone\", which does not exist"},
        {resources + "/huge/scribble.svg", "",
         "the picture \"huge/scribble\" has more than 8000 numbers (corners, shapes and sizes), "
         "so it is not drawn"},
        {game2, "Canvas/shape_temp",
         "is copied by the game, but the collider of Canvas/shape_temp (x"},
        {broken.dir.string() + "/scenes/Tray.json", "tmpl",
         "is copied by the game, but the collider of tmpl (x"},
    };
    for (const auto& e : expected) {
        bool found = false;
        for (const auto& f : findings)
            found = found || (f.file == e.file && f.object == e.object &&
                              f.message.find(e.message) != std::string::npos);
        EXPECT_TRUE(found) << "not found: " << e.file << " " << e.object << ": " << e.message;
    }
    std::string all;
    for (const auto& f : findings) all += f.text() + "\n";
    // The loop above proves that nothing expected is missing; the equal count proves that nothing
    // else is reported, neither a false alarm nor the same mistake twice. On a mismatch the full
    // list is printed.
    EXPECT_EQ(findings.size(), std::size(expected)) << all;
}

// A catalogue of games in front of the real one, each entry wrong in its own way but the first.
TEST(SceneCheck, TheCatalogueNamesOnlyGamesThatAreThere) {
    const fs::path dir = pk::testing::make_temp_dir("catalogue");
    // The same relative path as the catalogue it stands in for, so that with this folder first in
    // the roots this one is read.
    const fs::path catalogue = dir / "resources/Prefab/PrefabGames.json";
    // The second entry repeats number 1, game 2 names a component its scene lacks, and game 3
    // names one that does not exist. Game 20 alone gives four findings: no page, no button
    // picture, no reward picture and no scene. Together that makes the seven messages below.
    pk::testing::write_file(catalogue, R"({"objects": [{"name": "GameCatalogue", "components": [
  {"type": "GameCatalogue", "games": [
    {"number": 1, "title": "Shape rain", "built_from": "Game_1_Script", "page": 1, "button": [0, 0], "shelf": [0, 0]},
    {"number": 1, "title": "again", "built_from": "Game_1_Script", "page": 1, "button": [0, 0], "shelf": [0, 0]},
    {"number": 2, "title": "Shadows", "built_from": "Match3_Main_Script", "page": 1, "button": [0, 0], "shelf": [0, 0]},
    {"number": 3, "title": "Sizes", "built_from": "Game_Three", "page": 1, "button": [0, 0], "shelf": [0, 0]},
    {"number": 20, "title": "New", "built_from": "Find_Template_Main_Script", "toy": "kazoo", "page": 3, "button": [0, 0], "shelf": [0, 0]}]}]}]})");
    pk::app::CheckOptions options;
    options.roots = {dir, PK_ASSETS_DIR, PK_GENERATED_ASSETS_DIR};
    options.scenes = {"IntroScene"};
    // Nothing needs to be played to judge the catalogue. The tests that leave this field alone get
    // the 12 s seen in their messages.
    options.seconds = 0;
    const std::string expected[] = {
        "Game 1 (again): the number stands twice",
        "Game 2 (Shadows): its scene \"Game_2_Scene\" has no Match3_Main_Script, which it is "
        "built from",
        "Game 3 (Sizes): it is built from \"Game_Three\", which is no component",
        "Game 20 (New): the map has no page \"Map3\" for its button",
        "Game 20 (New): its button's picture \"map/game_20\" does not exist",
        "Game 20 (New): the picture \"rewards/reward_20\" of its toy (kazoo) does not exist",
        "Game 20 (New): there is no scene \"Game_20_Scene\"",
    };
    const auto findings = pk::app::check_assets(options);
    std::string all;
    for (const auto& f : findings) all += f.text() + "\n";
    for (const std::string& message : expected) {
        bool found = false;
        // Stricter than the test above: the whole message must be equal, so any change of wording
        // in the checker shows here.
        for (const auto& f : findings)
            found = found || (f.file == catalogue.string() && f.message == message);
        EXPECT_TRUE(found) << "not found: " << message << "\n" << all;
    }
    EXPECT_EQ(findings.size(), std::size(expected)) << all;
    // Removed by hand at the end, which works because the checks above are EXPECTs and let the
    // test run on; a failing ASSERT would return before this line.
    fs::remove_all(dir);
}

TEST(SceneCheck, TheExecutableExitsNonZeroOnAnyFinding) {
    BrokenAssets broken;
    // The shell truncates out.txt on each run, so after both runs it holds only the output of the
    // second, the one with the broken folder.
    const std::string game =
        PK_BINARY_DIR "/app/pipkin-play --check >" + (broken.dir / "out.txt").string();
    // PIPKIN_ASSETS takes the folders separated by colons, in the same order of precedence as the
    // roots above.
    const std::string real = std::string(PK_ASSETS_DIR) + ":" + PK_GENERATED_ASSETS_DIR;
    const int clean = std::system(("PIPKIN_ASSETS=" + real + " " + game).c_str());
    // std::system returns a wait status, not the exit code: an exit of 1 arrives as 256 on Linux,
    // and WEXITSTATUS takes the 1 out of it.
    EXPECT_EQ(WEXITSTATUS(clean), 0);
    const int dirty =
        std::system(("PIPKIN_ASSETS=" + broken.dir.string() + ":" + real + " " + game).c_str());
    // Exactly 1, not just non-zero: a shell that cannot find the program exits with 127, which
    // must not pass for a finding.
    EXPECT_EQ(WEXITSTATUS(dirty), 1);
    std::ifstream in(broken.dir / "out.txt");
    std::stringstream out;
    out << in.rdbuf();
    // Only the start of each line is compared. Forgetful.json is a single line, hence ":1:", and
    // its component is unknown here because the executable does not register the test's classes.
    for (const std::string& line :
         {(broken.dir / "scenes/Broken.json").string() + ":3: object \"pic\": Sprite.picture",
          (broken.dir / "scenes/Forgetful.json").string() +
              ":1: object \"forgetful\": unknown component"})
        EXPECT_NE(out.str().find(line), std::string::npos) << out.str();
}

}  // namespace
