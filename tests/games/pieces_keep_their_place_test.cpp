// The pieces, rows and columns of the games stand where they stand at 4:3 at every window
// shape: a column of toppings stays level with the pizza it is dragged onto on a phone held
// upright, and the jugs of the cooking games stay beside the pot on an ultra-wide monitor.
// Only what is anchored to the screen's edges (ground, backdrops, buttons) follows the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/layout_rect.h"
#include "engine/screen_overlay.h"
#include "games/shape_game_fixture.h"

namespace {

using pk::testing::ShapeGame;

struct Shape {
    const char* name;
    int width, height;
};
const Shape k43{"4:3", 1024, 768};
const Shape kOthers[] = {{"9:16", 608, 1080}, {"21:9", 1920, 820}, {"16:10", 1280, 800}};

bool on_edge(float a) {
    return a <= 0 || a >= 1;
}

struct Placed {
    std::string name;
    pk::Vec3 at;  // from the main camera's centre
};

// Every piece in sight under the Canvas placed by anchors off the screen's edges, in scene
// order, `seconds` into the game: by then the game has laid out its first round.
std::vector<Placed> laid_out(const std::string& scene, const Shape& shape, double seconds) {
    ShapeGame g;
    g.engine->set_screen_size(shape.width, shape.height);
    g.load(scene);
    g.run_until(seconds);
    const pk::Vec3 eye = g.engine->main_camera().object().position();
    std::vector<Placed> out;
    for (pk::SceneObject* c : g.object("Canvas").children()) {
        const auto* rect = c->find<pk::LayoutRect>();
        if (!c->alive() || !c->active() || !rect || pk::in_screen_overlay(*c)) continue;
        if (on_edge(rect->anchor_min.x) || on_edge(rect->anchor_min.y) ||
            on_edge(rect->anchor_max.x) || on_edge(rect->anchor_max.y))
            continue;
        const pk::Vec3 p = c->position() - eye;
        // Templates parked out of reach are never seen.
        if (std::abs(p.x) > pk::kOutOfReach || std::abs(p.y) > pk::kOutOfReach) continue;
        out.push_back({c->name(), {p.x, p.y, 0}});
    }
    return out;
}

TEST(PiecesKeepTheirPlace, EveryPieceOfTheFirstRoundStandsAsAt43AtEveryShape) {
    struct Case {
        const char* scene;
        double seconds;        // the first round laid out
        std::size_t at_least;  // pieces, rows and marks in sight by then
    };
    const Case cases[] = {
        {"Game_4_Scene", 9, 7},  {"Game_6_Scene", 5, 8},  {"Game_8_Scene", 4, 1},
        {"Game_9_Scene", 4, 1},  {"Game_12_Scene", 4, 4}, {"Game_13_Scene", 4, 3},
        {"Game_15_Scene", 4, 3},
    };
    for (const Case& c : cases) {
        const auto reference = laid_out(c.scene, k43, c.seconds);
        ASSERT_GE(reference.size(), c.at_least) << c.scene;
        for (const Shape& shape : kOthers) {
            SCOPED_TRACE(std::string(c.scene) + " at " + shape.name);
            const auto now = laid_out(c.scene, shape, c.seconds);
            ASSERT_EQ(now.size(), reference.size());
            for (std::size_t i = 0; i < now.size(); ++i) {
                EXPECT_EQ(now[i].name, reference[i].name);
                EXPECT_NEAR(now[i].at.x, reference[i].at.x, 0.5f) << now[i].name;
                EXPECT_NEAR(now[i].at.y, reference[i].at.y, 0.5f) << now[i].name;
            }
        }
    }
}

// The example a parent sees first: on a phone held upright the topping column of Game 12
// stays level with the pizza, as far below and beside it as at 4:3.
TEST(PiecesKeepTheirPlace, Game12ColumnStaysLevelWithThePizzaOnAnUprightPhone) {
    auto offsets = [](const Shape& shape) {
        ShapeGame g;
        g.engine->set_screen_size(shape.width, shape.height);
        g.load("Game_12_Scene");
        g.run_until(4);
        const pk::Vec3 pizza = g.object("Meal").position();
        std::vector<pk::Vec3> out;
        for (pk::SceneObject* c : g.object("Canvas").children())
            if (c->alive() && c->name() == "pizza_tomatoe") out.push_back(c->position() - pizza);
        return out;
    };
    const auto at43 = offsets(k43);
    const auto upright = offsets({"9:16", 608, 1080});
    ASSERT_EQ(at43.size(), 4u);
    ASSERT_EQ(upright.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(upright[i].y, at43[i].y, 0.5f) << "piece " << i + 1;
        EXPECT_NEAR(upright[i].x, at43[i].x, 0.5f) << "piece " << i + 1;
    }
}

}  // namespace
