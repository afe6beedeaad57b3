// Game 11 on its real scene: the fish in a random row and the bowls small to large, the fish
// of the kind drawn, a fish taken only by its own bowl within 40 units while still held, and
// the third fish ending the round.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/layout_rect.h"
#include "games/shape_game_fixture.h"
#include "progress/played_script.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;

// One step at 60 frames a second. The timing tests stop one step before an expected moment, check
// that nothing has happened, then run two frames to land just past it.
constexpr double kFrame = 1.0 / 60.0;

// The kind of the round: the prefix of every fish on the canvas.
std::string kind_of_round(ShapeGame& g) {
    // Looking for the size 1 fish is enough to tell the kind; the first match wins.
    for (const char* kind : {"fish_clownfish", "fish_tang"})
        if (g.exists(std::string(kind) + "_1")) return kind;
    // An empty result means no fish was found. Callers assert against it before they build object
    // names from the kind.
    return "";
}

// Reads the layout position, which the tests compare exactly with the places -200, 0 and 200.
float anchored_x(ShapeGame& g, const std::string& name) {
    return g.object(name).get<pk::LayoutRect>().anchored_position().x;
}

// A round from the moment the bowls have grown in.
class Bowls : public ::testing::Test {
protected:
    // The drop and round tests use the default seed, so they draw the same kind and row on each
    // run.
    explicit Bowls(std::uint64_t seed = 1) : g(seed) {}
    // Played is shared static state that outlives a scene, so it is set before the load and no
    // earlier test can leak its count into this one.
    void start(int played) {
        General::Played = played;
        g.load("Game_11_Scene");
        // The last bowl starts to grow at 0.3 * 3 + 1 = 1.9 s, so 2.5 s leaves 0.6 s for it to
        // reach full size before anything is measured or dragged.
        g.run_until(2.5);
        kind = kind_of_round(g);
        ASSERT_NE(kind, "");
    }
    pk::SceneObject& fish(int size) { return g.object(kind + "_" + std::to_string(size)); }
    pk::SceneObject& bowl(int size) {
        return g.object("fish_bowl_" + kind + "_" + std::to_string(size));
    }
    // Presses the fish at its centre and holds it `dx` units right of the bowl's centre.
    void hold_at_bowl(int fish_size, int bowl_size, float dx = 0) {
        // The frame after the press lets the game take hold of the fish before the pointer jumps
        // to the bowl. The pointer is still down on return, so the caller can test what happens
        // while held and has to release it before the next press.
        g.press(g.screen_of(fish(fish_size)));
        g.frame();
        const pk::Vec2 at = g.screen_of(bowl(bowl_size));
        g.move({at.x + dx, at.y});
        g.frame();
    }
    // Joins the log texts in order, one per line. The newline lets a search for "Played:1" plus a
    // line end miss "Played:10".
    std::string log_text() {
        std::string out;
        for (const auto& e : pk::testing::trace_events(*g.engine, "log"))
            out += e["text"].get<std::string>() + "\n";
        return out;
    }
    ShapeGame g;
    std::string kind;
};

TEST(Game11, FishComeInARandomRowOfTheDrawnKindAndTheBowlsSmallToLarge) {
    std::set<std::string> kinds, rows;
    // Twelve fixed seeds give enough draws to see both kinds and several rows, while a failure can
    // still be repeated from the seed in its message.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        ShapeGame g(seed);
        General::Played = 1;
        g.load("Game_11_Scene");
        // One frame is enough here because the places are set at once, long before the fish and
        // bowls grow in.
        g.frame();
        const std::string kind = kind_of_round(g);
        ASSERT_NE(kind, "") << "seed " << seed;
        kinds.insert(kind);
        EXPECT_EQ(General::Game_11_Current_Shape, 0);
        std::string row;
        // Reads the places from left to right and writes down the size found at each. Fish 2 at
        // -200, fish 3 at 0 and fish 1 at 200 give "231". A fish standing elsewhere adds no digit,
        // so the length check below catches it.
        for (const float x : {-200.0f, 0.0f, 200.0f})
            for (int size = 1; size <= 3; ++size)
                if (anchored_x(g, kind + "_" + std::to_string(size)) == x)
                    row += std::to_string(size);
        ASSERT_EQ(row.size(), 3u) << "one fish at each place";
        rows.insert(row);
        for (int size = 1; size <= 3; ++size) {
            // Cutting the five letters of "fish_" from the kind gives the picture's name, so
            // "fish_tang" must show "fish/tang".
            const std::string name = kind + "_" + std::to_string(size);
            // The drawn kind is the fish the child sees.
            EXPECT_EQ(g.object(name).get<pk::Sprite>().picture, "fish/" + kind.substr(5)) << name;
            const std::string bowl = "fish_bowl_" + name;
            // Size 1 gives 200 - 400 = -200, size 2 gives 0 and size 3 gives 200, so the bowls
            // keep their order whatever the row of fish.
            EXPECT_EQ(anchored_x(g, bowl), 200.0f * static_cast<float>(size) - 400) << bowl;
            EXPECT_EQ(g.object(bowl).get<pk::LayoutRect>().anchored_position().y, 100.0f);
            EXPECT_EQ(g.object(name).get<pk::LayoutRect>().anchored_position().y, -100.0f);
        }
    }
    EXPECT_EQ(kinds.size(), 2u) << "both kinds come up";
    // Three fish can stand in six orders; three different ones among twelve seeds rule out a fixed
    // row.
    EXPECT_GE(rows.size(), 3u) << "the row is shuffled";
}

TEST(Game11, FishGrowInAtThreeTenthsOfASecondStepsAndTheBowlsFollowASecondLater) {
    ShapeGame g;
    General::Played = 1;
    g.load("Game_11_Scene");
    g.frame();
    const std::string kind = kind_of_round(g);
    std::vector<std::string> at_place(3);
    for (int size = 1; size <= 3; ++size) {
        const std::string name = kind + "_" + std::to_string(size);
        // The fish grow in by place and not by size, so they are sorted by place first: x = -200
        // gives index 0, 0 gives 1 and 200 gives 2.
        at_place[static_cast<std::size_t>((anchored_x(g, name) + 200) / 200)] = name;
    }
    for (int p = 1; p <= 3; ++p) {
        const std::string& name = at_place[static_cast<std::size_t>(p - 1)];
        // For the first place this looks at about 0.283 s, where the scale must still be zero, and
        // again two frames later at about 0.317 s.
        g.run_until(0.3 * p - kFrame);
        EXPECT_EQ(g.object(name).local_scale().x, 0.0f) << name;
        g.frames(2);
        EXPECT_GT(g.object(name).local_scale().x, 0.0f) << name;
    }
    // The bowls stand in size order, so here the place number is also the size. They start at 1.3,
    // 1.6 and 1.9 s, after the last fish at 0.9 s.
    for (int p = 1; p <= 3; ++p) {
        const std::string bowl = "fish_bowl_" + kind + "_" + std::to_string(p);
        g.run_until(0.3 * p + 1 - kFrame);
        EXPECT_EQ(g.object(bowl).local_scale().x, 0.0f) << bowl;
        g.frames(2);
        EXPECT_GT(g.object(bowl).local_scale().x, 0.0f) << bowl;
    }
    g.run_until(2.5);
    for (int size = 1; size <= 3; ++size) {
        // The full fish scales are about 0.667, 1.333 and 2, which need a tolerance; the bowls'
        // 15, 30 and 45 are exact.
        EXPECT_NEAR(g.object(kind + "_" + std::to_string(size)).local_scale().x, size / 1.5f, 1e-5);
        EXPECT_EQ(g.object("fish_bowl_" + kind + "_" + std::to_string(size)).local_scale().x,
                  15.0f * size);
    }
    // The clip tells the two kinds of pop apart, and each list keeps the order in which the sounds
    // started.
    std::vector<double> fish_pops, bowl_pops;
    for (const auto& s : g.sounds_started()) {
        if (s.clip == "sounds/fx_pop_3") fish_pops.push_back(s.scene_time);
        if (s.clip == "sounds/fx_pop_1") bowl_pops.push_back(s.scene_time);
    }
    ASSERT_EQ(fish_pops.size(), 3u);
    ASSERT_EQ(bowl_pops.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(fish_pops[i], 0.3 * (i + 1), 1e-3);
        EXPECT_NEAR(bowl_pops[i], 0.3 * (i + 1) + 1, 1e-3);
    }
}

// One drop: which fish goes to which bowl, and how far to the side. The last flag is read only
// when the fish is not taken while held.
struct Drop {
    const char* what;
    int fish, bowl;
    float dx;
    bool taken;  // while held: within 40 units of its own bowl
    // Let go there: lying on its own bowl's picture as a child sees it.
    bool taken_when_let_go;
};

// GoogleTest finds this overload by the argument's type and prints the case's description instead
// of its raw bytes.
void PrintTo(const Drop& d, std::ostream* os) {
    *os << d.what;
}

class DropTest : public Bowls, public ::testing::WithParamInterface<Drop> {};

TEST_P(DropTest, AFishIsTakenOnlyByItsOwnBowlWithinFortyUnitsWhileHeldOrLyingOnItLetGo) {
    const Drop& d = GetParam();
    start(1);
    pk::SceneObject& f = fish(d.fish);
    // A copy, taken before the drag, so it still holds the starting place once the fish has moved.
    const pk::Vec3 home = f.local_position();
    hold_at_bowl(d.fish, d.bowl, d.dx);
    // The pointer must still be down here, or the count below would not prove that the fish was
    // taken while held.
    ASSERT_TRUE(g.engine->pointer().is_down());
    EXPECT_EQ(General::Game_11_Current_Shape, d.taken ? 1 : 0);
    if (!d.taken) {
        g.release();
        // 49 frames are about 0.82 s, long enough for the glide home or the snap to finish, since
        // the positions below are compared exactly.
        g.frames(49);
        if (d.taken_when_let_go) {
            EXPECT_EQ(General::Game_11_Current_Shape, 1) << "let go on its bowl, it was refused";
            EXPECT_EQ(f.local_position(), bowl(d.bowl).local_position()) << "not snapped in";
        } else {
            EXPECT_EQ(f.local_position(), home) << "refused: it glides home";
        }
        return;
    }
    const pk::Vec3 in_bowl = bowl(d.bowl).local_position();
    EXPECT_EQ(f.local_position(), in_bowl) << "snapped in";
    // From now on the fish ignores the finger: moving, letting go, pressing again.
    const pk::Vec2 at = g.screen_of(f);
    // The pointer has been down since the hold, so this first pulls at the fish without a new
    // press.
    g.drag_path(at, {at.x + 150, at.y + 200}, 5);
    g.release();
    g.frames(60);
    EXPECT_EQ(f.local_position(), in_bowl);
    // Fish of different sizes all end at this scale: the small one shrinks from about 0.667, the
    // large one from 2.
    EXPECT_NEAR(f.local_scale().x, 0.5f, 1e-6);
    g.press(g.screen_of(f));
    g.frame();
    g.move({at.x - 200, at.y + 200});
    g.frames(5);
    g.release();
    g.frames(60);
    EXPECT_EQ(f.local_position(), in_bowl);
    // Still 1 after the second press, so a fish already in its bowl is not counted twice.
    EXPECT_EQ(General::Game_11_Current_Shape, 1);
}

// The offsets 39.5 and 40.5 lie on either side of the 40 unit limit. The last case is only 20
// units off yet refused, which shows that nearness alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Game11, DropTest,
    ::testing::Values(Drop{"the small fish at its bowl", 1, 1, 0, true, true},
                      Drop{"the large fish 39.5 left of its bowl", 3, 3, -39.5f, true, true},
                      Drop{"the middle fish 40.5 right of its bowl", 2, 2, 40.5f, false, true},
                      Drop{"the small fish on the middle bowl", 1, 2, 0, false, false},
                      Drop{"the large fish on the small bowl", 3, 1, 0, false, false},
                      Drop{"the middle fish 20 off the large bowl", 2, 3, 20, false, false}));

struct RoundEnd {
    int played_before;
    int played_after;
    bool panel;
};

void PrintTo(const RoundEnd& r, std::ostream* os) {
    *os << "Played " << r.played_before;
}

class RoundEndTest : public Bowls, public ::testing::WithParamInterface<RoundEnd> {};

TEST_P(RoundEndTest, TheThirdFishInItsBowlEndsTheRound) {
    const RoundEnd& r = GetParam();
    start(r.played_before);
    // Two fish leave the round open, so Played must not have moved before the third one.
    for (int size = 1; size <= 2; ++size) {
        hold_at_bowl(size, size);
        g.release();
        g.frame();
    }
    EXPECT_EQ(General::Played, r.played_before);
    // The third fish is not let go: the count, Played and the log line must all change while it is
    // held.
    hold_at_bowl(3, 3);
    EXPECT_EQ(General::Game_11_Current_Shape, 3);
    EXPECT_EQ(General::Played, r.played_after);
    EXPECT_NE(log_text().find("Played:" + std::to_string(r.played_after) + "\n"), std::string::npos)
        << log_text();
    // The three fish in their bowls are there to see for a beat before the panel covers them.
    const double done = g.scene_time();
    EXPECT_FALSE(g.exists("PrefabReward"));
    // Checks at 1.4 s and 1.55 s after the last fish pin the panel's arrival between the two.
    g.run_until(done + 1.4);
    EXPECT_FALSE(g.exists("PrefabReward"));
    g.run_until(done + 1.55);
    EXPECT_EQ(g.exists("PrefabReward"), r.panel);
    if (r.panel) {
        EXPECT_EQ(
            g.object("RewardStarNav_ok").get<pk::progress::Prefab_RewardStars_Script>().SceneLoad,
            "Game_11_Scene");
    } else {
        // The fourth round brings no panel; the toy is stored in the settings instead. The default
        // of 0 makes a missing entry fail.
        EXPECT_EQ(g.engine->settings().get_int("RewardToyList_11", 0), 1);
    }
    EXPECT_EQ(g.fault_text(), "");
}

INSTANTIATE_TEST_SUITE_P(Game11, RoundEndTest,
                         ::testing::Values(RoundEnd{0, 1, true}, RoundEnd{2, 3, true},
                                           RoundEnd{3, 4, false}));

}  // namespace
