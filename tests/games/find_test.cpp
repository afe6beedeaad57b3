// The find template on its two real scenes, the garden (Game 17) and the bedroom (Game 18):
// a visit is one game counted from 0, a found thing turns into a ghost that ignores taps, and
// the fourth find wins the toy and brings the reward panel that leads to the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/draw_list.h"
#include "games/shape_game_fixture.h"
#include "progress/played_script.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;

struct FindScene {
    const char* scene;
    int reward;
    std::vector<std::string> things;
};

void PrintTo(const FindScene& f, std::ostream* os) {
    *os << f.scene;
}

const pk::Colour kLit{1, 1, 1, 1};
const pk::Colour kGhost{1, 1, 1, 0.3f};

class FindTest : public ::testing::TestWithParam<FindScene> {
protected:
    // Opens the scene as a child arrives at it: with `played` rounds counted from elsewhere and
    // the toy won before or not.
    void open(int played, bool won_before) {
        if (won_before) g.engine->settings().set_int(key(), 1);
        General::Played = played;
        g.load(GetParam().scene);
        g.run_until(0.5);
    }
    std::string key() const { return "RewardToyList_" + std::to_string(GetParam().reward); }
    const pk::Colour& star(int n) {
        return g.object("played_" + std::to_string(n)).get<pk::Sprite>().colour;
    }
    // The chimes of one thing (the counter chimes with every star as well).
    int chimes_of(const std::string& thing) {
        int n = 0;
        for (const auto& e : pk::testing::trace_events(*g.engine, "sound_started"))
            n += e.value("clip", "") == "sounds/fx_magic_1" &&
                 e.value("object", "") == "Canvas/" + thing;
        return n;
    }
    void find(const std::string& thing) { g.tap(g.screen_of(g.object(thing))); }
    ShapeGame g;
};

TEST_P(FindTest, TheCountStartsFromZeroOnEveryVisit) {
    for (bool won_before : {false, true}) {
        SCOPED_TRACE(won_before ? "toy won before" : "toy not yet won");
        g.restart({});
        open(3, won_before);
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(star(n), won_before ? kLit : (pk::Colour{0.5f, 0.5f, 0.5f, 0.5f}))
                << "star " << n;
        find(GetParam().things[0]);
        EXPECT_EQ(General::Played, 1);
        if (!won_before) {
            EXPECT_EQ(star(2), (pk::Colour{0.5f, 0.5f, 0.5f, 0.5f}));
        }
        EXPECT_EQ(star(1), kLit);
        EXPECT_FALSE(g.exists("PrefabReward"));
    }
}

TEST_P(FindTest, AFoundThingIsAGhostThatIgnoresFurtherTaps) {
    open(0, false);
    const std::string& thing = GetParam().things[1];
    pk::SceneObject& found = g.object(thing);
    EXPECT_NE(found.get<pk::Sprite>().colour, kGhost);
    const pk::Vec2 at = g.screen_of(found);
    find(thing);
    EXPECT_EQ(found.get<pk::Sprite>().colour, kGhost);
    EXPECT_FALSE(found.get<pk::BoxCollider>().enabled);
    EXPECT_EQ(chimes_of(thing), 1);
    // A star burst where it was, small, and gone two seconds later.
    ASSERT_TRUE(g.exists("PrefabStarFx"));
    pk::SceneObject& burst = g.object("PrefabStarFx");
    EXPECT_LT(distance_xy(burst.position(), found.position()), 1e-3);
    EXPECT_EQ(burst.local_scale(), (pk::Vec3{0.6f, 0.6f, 0.6f}));
    for (int i = 0; i < 3; ++i) g.tap(at);
    EXPECT_EQ(General::Played, 1);
    EXPECT_EQ(chimes_of(thing), 1);
    EXPECT_EQ(star(2), (pk::Colour{0.5f, 0.5f, 0.5f, 0.5f}));
    g.run_until(g.scene_time() + 2.0);
    EXPECT_FALSE(g.exists("PrefabStarFx"));
    EXPECT_EQ(g.fault_text(), "");
}

TEST_P(FindTest, TheFourthFindWinsTheToyAndThePanelLeadsToTheMap) {
    open(0, false);
    const auto& things = GetParam().things;
    ASSERT_EQ(things.size(), 4u) << "each scene hides four things, so no panel comes twice";
    for (int n = 1; n <= 3; ++n) {
        find(things[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(star(n), kLit);
        EXPECT_FALSE(g.exists("PrefabReward")) << "after find " << n;
        g.run_until(g.scene_time() + 0.5);
    }
    EXPECT_EQ(g.engine->settings().get_int(key(), 0), 0);
    find(things[3]);
    EXPECT_EQ(star(4), kLit);
    EXPECT_EQ(g.engine->settings().get_int(key(), 0), 1);
    ASSERT_TRUE(g.exists("PrefabReward"));
    pk::SceneObject& ok = *g.object("PrefabReward").child("nav_menu/RewardStarNav_ok");
    EXPECT_EQ(ok.get<pk::progress::Prefab_RewardStars_Script>().SceneLoad, "MainScene");
    g.run_until(g.scene_time() + 1.0);
    g.tap(g.screen_of(ok));
    g.frames(2);
    EXPECT_EQ(g.engine->active_scene(), "MainScene");
    EXPECT_EQ(g.fault_text(), "");
}

// The dimming squares ("ui/white") drawn over the middle of `o`, back to front.
std::vector<std::string> dimmed_over(pk::EngineHost& e, const pk::SceneObject& o) {
    const auto& items = e.draw_list().items;
    auto at = std::find_if(items.begin(), items.end(),
                           [&](const pk::DrawItem& i) { return i.object == o.id(); });
    if (at == items.end()) return {"\"" + o.path() + "\" is not drawn"};
    const pk::Vec3 middle = at->transform.apply({0, 0, 0});
    std::vector<std::string> out;
    for (auto i = at + 1; i != items.end(); ++i) {
        if (i->kind != pk::DrawItem::Kind::Sprite || !i->picture || *i->picture != "ui/white")
            continue;
        const pk::Vec3 local = i->transform.inverse().apply(middle);
        if (std::abs(local.x) <= i->size.x / 2 && std::abs(local.y) <= i->size.y / 2)
            if (const pk::SceneObject* d = e.world().get(i->object)) out.push_back(d->path());
    }
    return out;
}

// At the fourth find the counter dims the screen for the won toy and the panel comes with it:
// the panel and its button, the way back to the map, stand bright over the dimmed garden, and
// the toy growing in the middle does not hide the button.
TEST_P(FindTest, TheRewardPanelIsDrawnOverTheCountersDimmedScreen) {
    open(0, false);
    for (const std::string& thing : GetParam().things) find(thing);
    g.run_until(g.scene_time() + 1.5);
    ASSERT_TRUE(g.exists("PrefabReward"));
    EXPECT_NE(g.object("Played_Background_Square").local_position().y, 3000)
        << "the counter's square is in view";
    pk::SceneObject& reward = g.object("PrefabReward");
    for (const char* part : {"panel", "nav_menu/RewardStarNav_ok"}) {
        for (const std::string& square : dimmed_over(*g.engine, *reward.child(part)))
            ADD_FAILURE() << part << " lies under " << square;
    }
    const auto& items = g.engine->draw_list().items;
    auto drawn_at = [&](const pk::SceneObject& o) {
        return std::find_if(items.begin(), items.end(),
                            [&](const pk::DrawItem& i) { return i.object == o.id(); });
    };
    EXPECT_GT(drawn_at(*reward.child("nav_menu/RewardStarNav_ok")),
              drawn_at(g.object("reward_toy")))
        << "the won toy is drawn over the panel's button";
}

TEST_P(FindTest, WithTheToyWonBeforeTheFourthFindStillLeadsToTheMap) {
    open(0, true);
    for (const std::string& thing : GetParam().things) find(thing);
    EXPECT_EQ(General::Played, 4);
    ASSERT_TRUE(g.exists("PrefabReward"));
    EXPECT_EQ(g.object("Played_Background_Square").local_position().y, 3000) << "no second win";
    g.run_until(g.scene_time() + 6.0);
    EXPECT_EQ(g.engine->active_scene(), GetParam().scene) << "the panel waits for the child";
}

// The corners of `item`'s picture on the screen: left, top, right, bottom.
struct ScreenBox {
    float left, top, right, bottom;
};
ScreenBox on_screen(pk::EngineHost& e, const pk::DrawItem& item) {
    ScreenBox b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const float sx : {-0.5f, 0.5f})
        for (const float sy : {-0.5f, 0.5f}) {
            const pk::Vec3 w = item.transform.apply({sx * item.size.x, sy * item.size.y, 0});
            const pk::Vec3 s = e.main_camera().world_to_screen(w);
            b = {std::min(b.left, s.x), std::min(b.top, s.y), std::max(b.right, s.x),
                 std::max(b.bottom, s.y)};
        }
    return b;
}

// The fourth find of every finding game, at every shape: the toy won grows in the middle of
// the screen and stays whole in sight, the panel's button, the way on, below it and clear of
// it, and still takes the child to the map.
TEST(FindGames, TheWonToyStaysWholeInSightBesideThePanelsButton) {
    struct Game {
        const char* scene;
        std::vector<std::string> things;
    };
    const Game games[] = {
        {"Game_17_Scene", {"bird", "ladybug", "butterfly", "snail"}},
        {"Game_18_Scene", {"teddy", "rocket", "ball", "car"}},
        {"Game_19_Scene", {"find_dino_1", "find_dino_2", "find_dino_3", "find_dino_4"}}};
    const pk::Vec2 shapes[] = {{608, 1080}, {1024, 768}, {1280, 800}, {1920, 820}};
    for (const Game& game : games) {
        for (const pk::Vec2 screen : shapes) {
            SCOPED_TRACE(std::string(game.scene) + " at " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            ShapeGame g;
            g.engine->set_screen_size(static_cast<int>(screen.x), static_cast<int>(screen.y));
            General::Played = 0;
            g.load(game.scene);
            g.run_until(2.0);
            for (const std::string& thing : game.things) {
                g.tap(g.screen_of(g.object(thing)));
                g.run_until(g.scene_time() + 0.5);
            }
            g.run_until(g.scene_time() + 2.5);
            ASSERT_TRUE(g.exists("PrefabReward"));
            pk::SceneObject& ok = *g.object("PrefabReward").child("nav_menu/RewardStarNav_ok");
            const auto& items = g.engine->draw_list().items;
            auto box_of = [&](const pk::SceneObject& o) {
                for (const pk::DrawItem& i : items)
                    if (i.object == o.id()) return on_screen(*g.engine, i);
                ADD_FAILURE() << o.path() << " is not drawn";
                return ScreenBox{0, 0, 0, 0};
            };
            const ScreenBox toy = box_of(g.object("reward_toy"));
            const ScreenBox button = box_of(ok);
            EXPECT_GE(toy.top, 0);
            EXPECT_GE(toy.left, 0);
            EXPECT_LE(toy.right, screen.x);
            EXPECT_LE(button.bottom, screen.y) << "the button is on the screen";
            EXPECT_LE(toy.bottom, button.top) << "the button covers the toy";
            g.tap(g.screen_of(ok));
            g.frames(2);
            EXPECT_EQ(g.engine->active_scene(), "MainScene");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Find, FindTest,
    ::testing::Values(FindScene{"Game_17_Scene", 17, {"bird", "ladybug", "butterfly", "snail"}},
                      FindScene{"Game_18_Scene", 18, {"teddy", "rocket", "ball", "car"}}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
