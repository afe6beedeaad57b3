// Every game's headless script (scripts/*_full_run.txt) played from the map at each window
// shape from a phone held upright to an ultra-wide monitor, the rounds a script cannot know
// played at its "#> round" marks as the games' own full runs play them. A script's pixels are
// those of the 1280 x 800 headless screen; at another shape a finger goes to the same place in
// the world, wherever the screen shows it now. The driver presses
// like a finger, so a piece, slot or button that a round brings on off the screen, or under
// something else, is not pressed: the log says so and the toy is not won.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/pointer.h"
#include "games/game_2_round.h"
#include "games/round_script.h"
#include "games/shape_rounds.h"
#include "shell/game_catalogue.h"
#include "shell/general.h"

namespace {

namespace fs = std::filesystem;
using pk::shell::General;
using pk::testing::ShapeGame;

struct Shape {
    const char* name;
    int width, height;
};
// The headless screen first: the shape the scripts' pixels are written for.
const Shape kShapes[] = {
    {"16:10", 1280, 800}, {"9:16", 608, 1080}, {"4:3", 1024, 768}, {"21:9", 1920, 820}};

std::vector<fs::path> scripts() {
    std::vector<fs::path> out;
    for (const auto& entry :
         fs::directory_iterator(fs::path(PK_SOURCE_DIR) / "tests/games/scripts"))
        if (entry.path().string().ends_with("_full_run.txt")) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Plays the round that a "#> round" mark of `game`'s script stands for, by what the game is
// built from.
::testing::AssertionResult play_round(ShapeGame& g, const pk::shell::GameEntry& game) {
    const std::string& kind = game.built_from;
    if (kind == "Game_2_Script") return pk::testing::game2::play_round(g);
    for (int shapes : {3, 4, 6, 7}) {
        if (kind == "Game_" + std::to_string(shapes) + "_Script")
            return pk::testing::shapes::play_round(g, shapes);
    }
    if (kind == "Game_10_Script") {
        // The ice cream: the model's three flavours, copied from its random draw.
        for (const std::string* flavour :
             {&General::Game_10_Current_Color_1, &General::Game_10_Current_Color_2,
              &General::Game_10_Current_Color_3}) {
            std::string why;
            const auto at = g.driver->finger_point("flavor_" + *flavour, why);
            if (!at) return ::testing::AssertionFailure() << why;
            g.tap_at(*at);
        }
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no round player for a game built from " << kind;
}

int game_of(const fs::path& script) {
    const std::string name = script.filename().string();  // gameN_full_run.txt
    return std::stoi(name.substr(4));
}

// The pixel of the screen now that shows what pixel `p` of the headless screen showed.
pk::Vec2 same_place(pk::EngineHost& engine, pk::Vec2 p) {
    const pk::Camera* camera = engine.drawing_camera();
    if (!camera) return p;
    const pk::View now = camera->view();
    const float design_half_height = std::min(now.half.y, now.half.x / pk::kDesignAspect);
    const pk::View headless = pk::View::framing(now.eye, design_half_height, {1280, 800});
    const pk::Vec3 s = now.world_to_screen(headless.screen_to_world({p.x, p.y, 0}));
    return {s.x, s.y};
}

// What a script's `press-at` took hold of on the headless screen: the object on top there and
// the point of it under the finger. A piece laid out along the screen's edges moves with them,
// so at another shape the finger goes to the same point of the same piece.
struct Grip {
    pk::ObjectId object;
    std::string name;
    pk::Vec3 local;
};

std::optional<Grip> grip_at(pk::EngineHost& engine, pk::Vec2 pixel) {
    const pk::ObjectRef top = pk::Pointer::hit_test(engine, pixel);
    if (!top) return std::nullopt;
    const pk::Vec3 world = engine.view_of(*top)->screen_to_world({pixel.x, pixel.y, 0});
    return Grip{top.id(), top->name(), top->world_matrix().inverse().apply({world.x, world.y, 0})};
}

std::optional<pk::Vec2> pixel_of(pk::EngineHost& engine, const Grip& grip) {
    pk::SceneObject* o = engine.world().get(grip.object);
    if (!o || o->name() != grip.name) return std::nullopt;
    const pk::Vec3 s = engine.view_of(*o)->world_to_screen(o->world_matrix().apply(grip.local));
    return pk::Vec2{s.x, s.y};
}

// The driver's lines about a press that missed what the script named.
std::vector<std::string> missed_presses(pk::EngineHost& engine) {
    std::vector<std::string> out;
    for (const auto& e : pk::testing::trace_events(engine, "log")) {
        const std::string text = e["text"].get<std::string>();
        if (text.starts_with("script line ")) out.push_back(text);
    }
    return out;
}

// The catalogue's entry for game `n`; a script of a game the catalogue lacks is a mistake.
pk::shell::GameEntry entry_of(int n) {
    ShapeGame g;
    for (const pk::shell::GameEntry& game : pk::shell::game_catalogue(*g.engine))
        if (game.number == n) return game;
    ADD_FAILURE() << "Game " << n << " has a script but is not in the catalogue";
    return {};
}

TEST(FullRunsAtEveryShape, EveryGameOfTheCatalogueHasItsScript) {
    ShapeGame g;
    for (const pk::shell::GameEntry& game : pk::shell::game_catalogue(*g.engine)) {
        const fs::path script = fs::path(PK_SOURCE_DIR) / "tests/games/scripts" /
                                ("game" + std::to_string(game.number) + "_full_run.txt");
        EXPECT_TRUE(fs::exists(script)) << script;
    }
}

TEST(FullRunsAtEveryShape, EachGameScriptWinsItsToyWithEveryPressOnScreenAndOnTop) {
    const auto all = scripts();
    ASSERT_GE(all.size(), 10u);
    for (const fs::path& script : all) {
        // Filled by the run on the headless screen, the shape the scripts are written for,
        // one per `press-at` in script order.
        std::vector<std::optional<Grip>> grips;
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(script.filename().string() + " at " + shape.name);
            const bool headless = shape.width == 1280 && shape.height == 800;
            const int n = game_of(script);
            const pk::shell::GameEntry game = entry_of(n);
            const auto segments = pk::testing::script_segments(script.string());
            ShapeGame g;
            g.engine->set_screen_size(shape.width, shape.height);
            g.load("MainScene");
            std::size_t presses = 0;
            for (std::size_t i = 0; i < segments.size(); ++i) {
                for (auto command : segments[i]) {
                    using K = pk::app::ScriptCommand::Kind;
                    std::optional<pk::Vec2> at;
                    if (command.kind == K::PressAt) {
                        if (headless)
                            grips.push_back(grip_at(*g.engine, {command.x, command.y}));
                        else if (presses < grips.size() && grips[presses])
                            at = pixel_of(*g.engine, *grips[presses]);
                        ++presses;
                    }
                    if (!headless && !at &&
                        (command.kind == K::PressAt || command.kind == K::MoveAt))
                        at = same_place(*g.engine, {command.x, command.y});
                    if (at) command.x = at->x, command.y = at->y;
                    g.driver->run(command);
                }
                if (i + 1 < segments.size()) {
                    EXPECT_TRUE(play_round(g, game)) << "round " << i + 1;
                }
            }
            for (const std::string& line : missed_presses(*g.engine)) ADD_FAILURE() << line;
            for (const std::string& line : pk::testing::faults(*g.engine)) ADD_FAILURE() << line;
            EXPECT_EQ(General::Played, 4);
            EXPECT_EQ(g.engine->active_scene(), "PlayRoom_Scene");
            EXPECT_EQ(g.engine->settings().get_int("RewardToyList_" + std::to_string(n), 0), 1);
        }
    }
}

}  // namespace
