// The hide-and-seek template on its real scene, Game 19: the tally row grows in one picture
// after another, each dinosaur found comes out in full colour and dims exactly its own tally
// picture, whatever the order, and the fourth brings the reward panel to the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "games/other/hideseek_template/hideseek_template_shape_script.h"
#include "games/shape_game_fixture.h"
#include "progress/played_script.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;

// Colours are compared exactly, and these two differ only in alpha, so a tally picture must fade
// without changing its tint.
const pk::Colour kFull{1, 1, 1, 1};
const pk::Colour kDim{1, 1, 1, 0.3f};

std::string dino(int n) {
    return "find_dino_" + std::to_string(n);
}
std::string tally(int n) {
    return "found_dino_" + std::to_string(n);
}

TEST(HideSeek, TheTallyNameIsTheDinosaursWithEveryFindMadeFound) {
    EXPECT_EQ(pk::games::tally_name_of("find_dino_3"), "found_dino_3");
    // The name with two finds tells replacing every occurrence from replacing only the first, and
    // the next one shows that a name without any comes back unchanged.
    EXPECT_EQ(pk::games::tally_name_of("find_me_find"), "found_me_found");
    EXPECT_EQ(pk::games::tally_name_of("dino"), "dino");
}

TEST(HideSeek, TheTallyRowGrowsInAtThreeTenthsOfASecondStepsEachWithItsPop) {
    ShapeGame g;
    g.load("Game_19_Scene");
    g.frame();
    for (int n = 1; n <= 4; ++n) {
        g.run_until(0.3 * n - 1.0 / 60);
        EXPECT_EQ(g.object(tally(n)).local_scale().x, 0.0f) << tally(n) << " at " << g.scene_time();
        // While picture n is about to appear, the one after it must still be at zero size, which
        // rules out the whole row growing together. The fourth has no successor to look up.
        if (n < 4) {
            EXPECT_EQ(g.object(tally(n + 1)).local_scale().x, 0.0f);
        }
        g.frames(2);
        EXPECT_GT(g.object(tally(n)).local_scale().x, 0.0f) << tally(n) << " at " << g.scene_time();
    }
    // The last picture starts at 1.2 seconds, so by 1.8 all four should have settled at their
    // final size of 0.5.
    g.run_until(1.8);
    for (int n = 1; n <= 4; ++n) EXPECT_FLOAT_EQ(g.object(tally(n)).local_scale().x, 0.5f);
    std::vector<double> pops;
    for (const auto& s : g.sounds_started())
        if (s.clip == "sounds/fx_pop_1") pops.push_back(s.scene_time);
    ASSERT_EQ(pops.size(), 4u);
    for (int n = 1; n <= 4; ++n) EXPECT_NEAR(pops[static_cast<std::size_t>(n - 1)], 0.3 * n, 1e-3);
}

// Where item `i` of the draw list covers on the world's plane: its picture's box.
struct Box {
    float x0, y0, x1, y1;
    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
// The picture is centred on its own origin, so its corners are half a size away each way. Taking
// the minimum and maximum afterwards keeps x0 below x1 even when a negative scale mirrors the
// picture.
Box box_of(const pk::DrawItem& item) {
    const pk::Vec3 a = item.transform.apply({-item.size.x / 2, -item.size.y / 2, 0});
    const pk::Vec3 b = item.transform.apply({item.size.x / 2, item.size.y / 2, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Of the scenery pictures a dinosaur's box overlaps, how many are drawn over it and how many
// under it.
struct Cover {
    int over = 0, under = 0;
    // It stays 0 when the dinosaur is not in the draw list at all, so the test's check for an
    // alpha of 1 also catches one that is not drawn.
    float alpha = 0;
};
Cover cover_of(pk::EngineHost& e, const pk::SceneObject& d) {
    const auto& items = e.draw_list().items;
    Cover c;
    // The list's size stands for not found, as no valid index can equal it.
    std::size_t at = items.size();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].object == d.id()) at = i;
    if (at == items.size()) return c;
    c.alpha = items[at].colour.a;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // An item may have no picture; the empty string then matches none of the scenery names,
        // and the item is skipped.
        const std::string picture = items[i].picture ? *items[i].picture : "";
        const bool scenery = picture == "dinosaurs/palm" || picture == "dinosaurs/bush" ||
                             picture == "dinosaurs/rock" || picture == "dinosaurs/fern";
        // The list is in drawing order, so a later index means drawn on top. With the dinosaur at
        // index 5, an overlapping bush at 7 counts as over it and a palm at 2 as under it.
        if (!scenery || !box_of(items[i]).overlaps(box_of(items[at]))) continue;
        (i > at ? c.over : c.under) += 1;
    }
    return c;
}

TEST(HideSeek, DinosaursPeekOutFromBehindTheSceneryAndComeOutInFrontOfIt) {
    ShapeGame g;
    g.load("Game_19_Scene");
    g.run_until(2.0);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(dino(n));
        pk::SceneObject& d = g.object(dino(n));
        const Cover hiding = cover_of(*g.engine, d);
        EXPECT_GE(hiding.over, 1) << "hidden behind a piece of scenery";
        EXPECT_EQ(hiding.alpha, 1.0f) << "a dinosaur, not a ghost drawn over the scenery";
        g.tap(g.screen_of(d));
        // The found dinosaur grows again from nothing, so its box is measured only once it has had
        // time to reach full size.
        g.run_until(g.scene_time() + 0.6);
        const Cover found = cover_of(*g.engine, d);
        EXPECT_EQ(found.over, 0) << "nothing of the scenery draws over a found dinosaur";
        // It must still overlap some scenery; otherwise having nothing over it could just mean
        // that it had moved away or shrunk.
        EXPECT_GE(found.under, 1);
    }
}

class FindOrderTest : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(FindOrderTest, EachFindDimsExactlyItsOwnTallyPicture) {
    ShapeGame g;
    // A count left from earlier play is set before the scene loads, so the first find giving 1 and
    // not 3 proves that loading starts the count afresh.
    General::Played = 2;
    g.load("Game_19_Scene");
    g.run_until(2.0);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(g.object(tally(n)).get<pk::Sprite>().colour, kFull);
        EXPECT_NE(g.object(dino(n)).get<pk::Sprite>().colour, kFull) << dino(n) << " starts hidden";
    }
    std::vector<int> found;
    for (int n : GetParam()) {
        pk::SceneObject& d = g.object(dino(n));
        // The size is taken before the tap, because the tap restarts the growth; it serves both to
        // show the shrink right after and to check the full size 0.6 seconds later.
        const pk::Vec3 size = d.local_scale();
        g.tap(g.screen_of(d));
        found.push_back(n);
        EXPECT_EQ(General::Played, static_cast<int>(found.size()))
            << "counted from 0 in this visit";
        EXPECT_EQ(d.get<pk::Sprite>().colour, kFull);
        EXPECT_FALSE(d.get<pk::BoxCollider>().enabled);
        EXPECT_LT(d.local_scale().x, size.x) << "it pops from nothing";
        // All four tally pictures are checked after every find. In the order 4, 2, 1, 3, the
        // second find must leave 4 and 2 dim and 1 and 3 in full colour.
        for (int m = 1; m <= 4; ++m) {
            const bool dim = std::find(found.begin(), found.end(), m) != found.end();
            EXPECT_EQ(g.object(tally(m)).get<pk::Sprite>().colour, dim ? kDim : kFull)
                << "tally " << m << " after " << n;
        }
        // The reward must be absent after three finds and present straight after the fourth tap,
        // before any waiting.
        EXPECT_EQ(g.exists("PrefabReward"), found.size() == 4);
        g.run_until(g.scene_time() + 0.6);
        EXPECT_EQ(d.local_scale(), size);
        // A second tap on a found dinosaur changes nothing.
        g.tap(g.screen_of(d));
        EXPECT_EQ(General::Played, static_cast<int>(found.size()));
        EXPECT_EQ(g.object(tally(n)).get<pk::Sprite>().colour, kDim);
    }
    EXPECT_EQ(g.engine->settings().get_int("RewardToyList_19", 0), 1);
    pk::SceneObject& ok = *g.object("PrefabReward").child("nav_menu/RewardStarNav_ok");
    EXPECT_EQ(ok.get<pk::progress::Prefab_RewardStars_Script>().SceneLoad, "MainScene");
    g.tap(g.screen_of(ok));
    // The tap only asks for the map, so a couple of frames pass before the active scene is read.
    g.frames(2);
    EXPECT_EQ(g.engine->active_scene(), "MainScene");
    EXPECT_EQ(g.fault_text(), "");
}

INSTANTIATE_TEST_SUITE_P(HideSeek, FindOrderTest,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4},
                                           std::vector<int>{4, 2, 1, 3},
                                           std::vector<int>{3, 1, 4, 2}),
                         [](const auto& info) {
                             // The suffix spells out the order, as in Order4213, which keeps test
                             // names unique and free of the punctuation that the framework does
                             // not accept.
                             std::string out = "Order";
                             for (int n : info.param) out += std::to_string(n);
                             return out;
                         });

}  // namespace
