// Game 2 on its real scene: the round's timings on the first and on later rounds, the
// match by distance during the drag, kinds, and how the fifth match ends the round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/layout_rect.h"
#include "engine/pointer.h"
#include "games/game_2_round.h"
#include "games/shapes/game_2/game_2_script.h"
#include "progress/played_script.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;
namespace g2 = pk::testing::game2;

// The scene runs at 60 frames a second, so running to a time minus kFrame stops one frame short of
// an event, and one further frame lands on it. The tests below use this pair of steps to prove
// that something is neither early nor late.
constexpr double kFrame = 1.0 / 60.0;

bool camera_on(ShapeGame& g, const char* name) {
    return g.object(name).get<pk::Camera>().enabled;
}

// One kind of round start, with its expected times in scene seconds. With first_pop 6.3 the five
// pops fall at 6.3, 6.6, 6.9, 7.2 and 7.5, and the shadow at 8.0 comes half a second after the
// last one.
struct RoundTimings {
    const char* what;
    int played_before;
    double camera_switch;  // when "Main Camera" takes over (0: from the first frame)
    double first_pop;      // pops follow every 0.3 s
    double shadow_made;
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it to name the parameter in
// failure messages, where it would otherwise dump the struct's bytes. It has to stay in the same
// namespace as the struct.
void PrintTo(const RoundTimings& r, std::ostream* os) {
    *os << r.what;
}

class RoundTimingsTest : public ::testing::TestWithParam<RoundTimings> {};

// Walks through one round start in time order: cameras, pops, shadow, hint hand, shadow growth.
// Scene time only moves forward, so a new check has to go in at its own moment.
TEST_P(RoundTimingsTest, CamerasPopsAndTheFirstShadowComeToTheFrame) {
    const RoundTimings& r = GetParam();
    ShapeGame g;
    // Set before the load, because the round count decides whether the scene opens with the intro
    // shot.
    General::Played = r.played_before;
    g.load("Game_2_Scene");
    g.frame();
    // A switch time of 0 means the main camera is on from the first frame, so there is no earlier
    // moment to look at and only the checks after this block apply.
    if (r.camera_switch > 0) {
        EXPECT_FALSE(camera_on(g, "Main Camera"));
        EXPECT_TRUE(camera_on(g, "IntroCamera"));
        g.run_until(r.camera_switch - kFrame);
        EXPECT_FALSE(camera_on(g, "Main Camera")) << "too early at " << g.scene_time();
        g.frame();
    }
    EXPECT_TRUE(camera_on(g, "Main Camera")) << "at " << g.scene_time();
    EXPECT_FALSE(camera_on(g, "IntroCamera"));

    // Each piece grows from the frame of its pop on.
    const std::vector<pk::SceneObject*> row = g2::pieces(g);
    ASSERT_EQ(row.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const double pop = r.first_pop + 0.3 * i;
        // Stops on the frame before this piece's pop. The previous pass ended one frame after its
        // own pop, well short of this point, so the clock never has to go back.
        g.run_until(pop - kFrame);
        EXPECT_EQ(row[i]->local_scale().x, 0.0f) << "piece " << i + 1 << " at " << g.scene_time();
        // The first of these frames reaches the pop, and the second gives the piece time to grow
        // to a visible size.
        g.frames(2);
        EXPECT_GT(row[i]->local_scale().x, 1.0f) << "piece " << i + 1 << " at " << g.scene_time();
        // Pieces stand 135 units apart, starting at 135 - 430 = -295 and ending at 5 * 135 - 430 =
        // 245.
        EXPECT_NEAR(row[i]->get<pk::LayoutRect>().anchored_position().x, (i + 1) * 135 - 430, 1e-3);
    }
    std::vector<double> pops;
    for (const auto& s : g.sounds_started())
        if (s.clip == "sounds/fx_pop_3") pops.push_back(s.scene_time);
    // Checked once all five pieces are up, so an extra or a missing pop sound fails here. The 1 ms
    // tolerance below is far less than a frame, so a pop one frame off fails too.
    ASSERT_EQ(pops.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(pops[i], r.first_pop + 0.3 * i, 1e-3) << "pop " << i + 1;

    g.run_until(r.shadow_made - kFrame);
    EXPECT_EQ(g2::current_shadow(g), nullptr) << "at " << g.scene_time();
    g.frame();
    pk::SceneObject* shadow = g2::current_shadow(g);
    ASSERT_NE(shadow, nullptr) << "at " << g.scene_time();
    // The shadows follow the order of shapeList, so entry 0 names the first one once the "_shadow"
    // ending is cut off.
    EXPECT_EQ(g2::kind_of_shadow(*shadow),
              g.object("Canvas").get<pk::games::Game_2_Script>().shapeList.at(0));
    // The shadow is made as a half-transparent black shape, with its collider off and its face
    // hidden.
    EXPECT_EQ(shadow->get<pk::Sprite>().colour, (pk::Colour{0, 0, 0, 0.5f}));
    EXPECT_FALSE(shadow->get<pk::CircleCollider>().enabled);
    EXPECT_FALSE(shadow->child("kawaii_faces_2")->active_self());
    // Kept in a local so that begin() and end() below belong to the same container.
    const auto sounds = g.sounds_started();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [&](const pk::testing::SoundStart& s) {
        return s.clip == "sounds/fx_pop_1" && std::abs(s.scene_time - r.shadow_made) < 1e-3;
    }));
    // The hint hand comes up with the first shadow on its shape and heads for the shadow half
    // a second later (its fingertip 1.84 x its scale below its pivot, a little to the left).
    pk::SceneObject& hand = g.object("hand_click");
    EXPECT_EQ(hand.local_scale().x, 40.0f);
    const pk::Vec3 hand_start = hand.position();
    // At scale 40 the fingertip is 4.8 units left of the hand's pivot and 73.6 below it.
    const pk::Vec3 fingertip{-0.12f * 40, -1.84f * 40, 0};
    EXPECT_NEAR(
        pk::distance_xy(hand_start + fingertip, g.object(g2::kind_of_shadow(*shadow)).position()),
        0, 0.5)
        << "on the shape of the shadow";
    // The fingertip, not the pivot, has to reach the shadow, so the pivot's goal is the shadow's
    // position with the fingertip offset taken away.
    const pk::Vec3 hand_end = shadow->position() - fingertip;
    g.run_until(r.shadow_made + 1.0 - kFrame);
    EXPECT_EQ(shadow->local_scale().x, 0.0f) << "the shadow grows only a second after it is made";
    g.frame();
    // The hand sets off 0.5 s after the shadow is made, so at 1.0 s it has moved for 0.5 s. A
    // third of the way by then means 1.5 s for the whole path at an even speed.
    EXPECT_NEAR(hand.position().y, hand_start.y + (hand_end.y - hand_start.y) / 3, 0.5)
        << "linear: a third of the way to the shadow";
    g.frame();
    EXPECT_GT(shadow->local_scale().x, 1.0f);
    // Half a second after it starts to grow, the shadow has its full scale of 30, the size
    // wait_for_shadow waits for.
    g.run_until(r.shadow_made + 1.5);
    EXPECT_EQ(shadow->local_scale().x, 30.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Game2, RoundTimingsTest,
    ::testing::Values(RoundTimings{"first round of a visit: the intro shot", 0, 6.0, 6.3, 8.0},
                      RoundTimings{"a later round: no intro", 1, 0.0, 0.3, 2.0},
                      RoundTimings{"past the toy's round", 5, 0.0, 0.3, 2.0}),
    [](const auto& info) {
        // Gives FirstRound0, LaterRound1 and LaterRound5. Test names must be unique and may hold
        // only letters, digits and underscores, so the text in `what` can't serve, and the number
        // keeps the two later rounds apart.
        return std::string(info.param.played_before == 0 ? "FirstRound" : "LaterRound") +
               std::to_string(info.param.played_before);
    });

// A later round, played from the first grown shadow on.
class Round : public ::testing::Test {
protected:
    // The seed fixes the round's draws. Tests on this fixture run with seed 1, and the one about a
    // piece of another kind needs that seed to give more than one kind.
    explicit Round(std::uint64_t seed = 1) : g(seed) {}
    void SetUp() override {
        // With one round already played there is no intro, so the first shadow is made at 2 s
        // instead of 8 s and is fully grown by 3.5 s, well inside the 20 s wait_for_shadow allows.
        General::Played = 1;
        g.load("Game_2_Scene");
        shadow = g2::wait_for_shadow(g, 0);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // `shadow` without checking it again.
        ASSERT_NE(shadow, nullptr);
    }
    // Returns the first piece in the row whose kind equals `kind` when `same` is true, or differs
    // from it when `same` is false. Gives nullptr if the row has none, so callers assert on the
    // result before they use it.
    pk::SceneObject* piece_of_kind(const std::string& kind, bool same) {
        for (pk::SceneObject* p : g2::pieces(g))
            if ((p->name() == kind) == same) return p;
        return nullptr;
    }
    // Screen point at `offset` canvas units from the shadow's centre, with y pointing up. An
    // offset of (0, 40.5) gives a point 40.5 pixels higher on the screen, which is a smaller
    // screen y.
    pk::Vec2 shadow_screen(pk::Vec2 offset = {}) {
        const pk::Vec2 s = g.screen_of(*shadow);
        // 1 pixel is 1 canvas unit on the 1280 x 800 test screen; screen y points down.
        return {s.x + offset.x, s.y - offset.y};
    }
    ShapeGame g;
    pk::SceneObject* shadow = nullptr;
};

// Where the piece is dragged to, in canvas units from the shadow's centre with y up, and whether
// that is close enough to match.
struct MatchDistance {
    float dx, dy;
    bool matches;
};

void PrintTo(const MatchDistance& d, std::ostream* os) {
    *os << "(" << d.dx << ", " << d.dy
        << ") from the shadow: " << (d.matches ? "match" : "no match");
}

// Round is already a Test, so the parameter comes in through WithParamInterface. TestWithParam
// would bring in a second Test base.
class MatchDistanceTest : public Round, public ::testing::WithParamInterface<MatchDistance> {};

TEST_P(MatchDistanceTest, APieceMatchesWithinFortyUnitsWhileTheFingerIsStillDown) {
    const MatchDistance& d = GetParam();
    pk::SceneObject* piece = piece_of_kind(g2::kind_of_shadow(*shadow), true);
    ASSERT_NE(piece, nullptr);
    // Piece and shadow are both children of the Canvas, so their local positions can be compared
    // directly.
    const pk::Vec3 shadow_at = shadow->local_position();
    g2::grab_and_jump(g, *piece, shadow_screen({d.dx, d.dy}));
    ASSERT_TRUE(g.engine->pointer().is_down());
    // The finger is still down here, so a count of 1 can only come from the drag itself and not
    // from a release.
    EXPECT_EQ(General::Game_2_Current_Shape, d.matches ? 1 : 0);
    if (d.matches) {
        // Snapped onto the shadow, with a star burst and the chime.
        EXPECT_EQ(piece->local_position(), shadow_at);
        EXPECT_TRUE(g.exists("PrefabStarFx"));
        const auto sounds = g.sounds_started();
        EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const pk::testing::SoundStart& s) {
            return s.clip == "sounds/fx_magic_1";
        }));
    } else {
        // Without a match the piece stays exactly under the finger, at the offset it was dragged
        // to, and isn't pulled towards the shadow.
        EXPECT_NEAR(piece->local_position().x, shadow_at.x + d.dx, 1e-3);
        EXPECT_NEAR(piece->local_position().y, shadow_at.y + d.dy, 1e-3);
    }
}

// The limit is a true distance and not one per axis: (27.9, 27.9) is 39.5 units away and matches,
// while (28.7, -28.7) is 40.6 away and doesn't, though each part is below 40.
INSTANTIATE_TEST_SUITE_P(
    Game2, MatchDistanceTest,
    ::testing::Values(MatchDistance{0, 0, true}, MatchDistance{39.5f, 0, true},
                      MatchDistance{0, -39.5f, true}, MatchDistance{27.9f, 27.9f, true},
                      MatchDistance{40.5f, 0, false}, MatchDistance{0, 40.5f, false},
                      MatchDistance{28.7f, -28.7f, false}, MatchDistance{150, 0, false}));

TEST_F(Round, TheMatchComesBeforeAnyReleaseAndTheNextShadowAtOnce) {
    pk::SceneObject* piece = piece_of_kind(g2::kind_of_shadow(*shadow), true);
    ASSERT_NE(piece, nullptr);
    // A reference that turns false once the object is gone. The raw `shadow` pointer can't tell
    // that and must not be followed after the old shadow has been removed.
    const pk::ObjectRef first_shadow = shadow->ref();
    g2::grab_and_jump(g, *piece, shadow_screen());
    ASSERT_TRUE(g.engine->pointer().is_down());
    ASSERT_EQ(General::Game_2_Current_Shape, 1);
    pk::SceneObject* next = g2::current_shadow(g);
    // The old shadow is still alive and shrinking here. current_shadow returns the last one among
    // the Canvas's children, so a different pointer proves that the next shadow was made at the
    // match.
    ASSERT_NE(next, shadow);
    EXPECT_EQ(g2::kind_of_shadow(*next),
              g.object("Canvas").get<pk::games::Game_2_Script>().shapeList.at(1));
    // Piece and old shadow shrink away; the old shadow is gone after half a second.
    g.frames(29);
    // The match fell on the last frame of grab_and_jump. 29 frames later the old shadow is still
    // there, and the 30th completes the half second. The piece itself stays alive at scale 0, so
    // its scale can still be read.
    EXPECT_TRUE(first_shadow);
    EXPECT_NE(piece->local_scale().x, 0.0f);
    g.frame();
    EXPECT_FALSE(first_shadow);
    EXPECT_EQ(piece->local_scale().x, 0.0f);
}

TEST_F(Round, APieceOfAnotherKindNeverMatchesAndFliesHome) {
    pk::SceneObject* piece = piece_of_kind(g2::kind_of_shadow(*shadow), false);
    ASSERT_NE(piece, nullptr) << "seed 1 gives a round of more than one kind";
    // Read before the drag, as this is the place the piece has to return to.
    const pk::Vec3 home = piece->local_position();
    g2::grab_and_jump(g, *piece, shadow_screen());
    g.frames(10);
    EXPECT_EQ(General::Game_2_Current_Shape, 0);
    // Proves that the piece really lay over the shadow for those ten frames, so the missing match
    // is due to its kind and not to its distance.
    EXPECT_NEAR(piece->local_position().x, shadow->local_position().x, 1e-3);
    g.release();
    g.frame();
    // Together with the release frame this makes 49 frames, a little over 0.8 s, after which the
    // piece must be back at exactly its old place.
    g.frames(48);
    EXPECT_EQ(piece->local_position(), home);
    EXPECT_EQ(General::Game_2_Current_Shape, 0);
    EXPECT_EQ(g2::current_shadow(g), shadow);
}

// Seeds are searched for rather than hard-coded, so the tests keep their meaning when the
// draws before the round change: the first seed whose later round's shadow order (the
// shuffled shapeList) passes `wanted`.
std::optional<std::uint64_t> seed_where(const std::function<bool(const pk::StringList&)>& wanted) {
    // Each seed gets a game of its own, and the list is read after one frame of the scene. If no
    // seed below 500 will do, the result is empty and the caller's assertion fails.
    for (std::uint64_t seed = 1; seed < 500; ++seed) {
        ShapeGame g(seed);
        General::Played = 1;
        g.load("Game_2_Scene");
        g.frame();
        if (wanted(g.object("Canvas").get<pk::games::Game_2_Script>().shapeList)) return seed;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> seed_with_a_pair() {
    // Takes the list by value, since sorting it in place would change the game's own shadow order.
    // Sorting brings equal kinds together, so A, B, A becomes A, A, B and adjacent_find sees the
    // pair.
    return seed_where([](pk::StringList list) {
        std::sort(list.begin(), list.end());
        return std::adjacent_find(list.begin(), list.end()) != list.end();
    });
}

class PairTest : public ::testing::TestWithParam<bool> {};

// Both runs use the same seed and so the same row. Only the choice differs between two pieces of a
// kind, and either way all five placements must succeed, with no shadow left without a piece.
TEST_P(PairTest, EitherPieceOfAKindMatchesEitherOfItsShadows) {
    const bool later_piece_first = GetParam();
    const auto seed = seed_with_a_pair();
    ASSERT_TRUE(seed);
    ShapeGame g(*seed);
    General::Played = 1;
    g.load("Game_2_Scene");
    EXPECT_TRUE(g2::play_round(g, [&](const std::vector<pk::SceneObject*>& candidates) {
        return later_piece_first ? candidates.back() : candidates.front();
    }));
    EXPECT_EQ(General::Game_2_Current_Shape, 5);
}

INSTANTIATE_TEST_SUITE_P(Game2, PairTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "LaterPieceFirst" : "EarlierPieceFirst";
});

// The second shadow of a kind comes up where the first is still shrinking away. A piece of
// that kind dropped there at once fills the new shadow, not the one already filled, which
// used to leave the new one on screen for good with no piece left to fill it.
TEST(Game2, ASecondPieceOfAKindDroppedAtOnceFillsTheNextShadow) {
    // A pair somewhere in the round isn't enough here: the first two shadows must be of one kind,
    // so that the second comes up while the first is still shrinking.
    const auto seed =
        seed_where([](const pk::StringList& list) { return list.at(0) == list.at(1); });
    ASSERT_TRUE(seed);
    ShapeGame g(*seed);
    General::Played = 1;
    g.load("Game_2_Scene");
    pk::SceneObject* first = g2::wait_for_shadow(g, 0);
    ASSERT_NE(first, nullptr);
    // Both pieces are collected before the first drag, while they still stand in the row.
    std::vector<pk::SceneObject*> pair;
    for (pk::SceneObject* p : g2::pieces(g))
        if (p->name() == g2::kind_of_shadow(*first)) pair.push_back(p);
    ASSERT_GE(pair.size(), 2u);
    const pk::ObjectRef first_ref = first->ref();
    g2::grab_and_jump(g, *pair[0], g.screen_of(*first));
    g.release();
    g.frame();
    ASSERT_EQ(General::Game_2_Current_Shape, 1);
    pk::SceneObject* second = g2::current_shadow(g);
    ASSERT_NE(second, first);
    ASSERT_EQ(g2::kind_of_shadow(*second), g2::kind_of_shadow(*first));
    const pk::ObjectRef second_ref = second->ref();

    // Doesn't go through wait_for_shadow, which would wait until the second shadow has grown and
    // so miss the case. This drop ends four frames after the first match, far inside the 30 frames
    // the old shadow lingers.
    g2::grab_and_jump(g, *pair[1], g.screen_of(*second));
    g.release();
    g.frame();
    ASSERT_TRUE(first_ref) << "dropped within half a second of the first match";
    EXPECT_EQ(General::Game_2_Current_Shape, 2);
    // Longer than the half second a matched shadow takes to go, so by now both must have gone.
    g.wait(1.0);
    EXPECT_FALSE(first_ref);
    EXPECT_FALSE(second_ref) << "the second shadow was left on screen with no piece to fill it";
    // Two placements are done, so play goes on from index 2. The empty chooser takes the first
    // fitting piece in the row.
    EXPECT_TRUE(g2::play_round(g, {}, 2));
    EXPECT_EQ(General::Game_2_Current_Shape, 5);
}

// What is stored before the round and what the fifth match must lead to: `panel` is true when the
// reward panel comes up, and false when the counter's fourth star wins the toy instead.
struct RoundEnd {
    int played_before;
    bool won_before;
    int played_after;
    bool panel;
};

void PrintTo(const RoundEnd& r, std::ostream* os) {
    *os << "Played " << r.played_before << (r.won_before ? ", toy won before" : "");
}

class RoundEndTest : public ::testing::TestWithParam<RoundEnd> {};

TEST_P(RoundEndTest, TheFifthMatchCountsTheRound) {
    const RoundEnd& r = GetParam();
    ShapeGame g;
    // The stored toy and the round count are both set before the load, so the scene starts out
    // with them.
    if (r.won_before) g.engine->settings().set_int("RewardToyList_2", 1);
    General::Played = r.played_before;
    g.load("Game_2_Scene");
    ASSERT_TRUE(g2::play_round(g));
    EXPECT_EQ(General::Played, r.played_after);
    EXPECT_EQ(g.exists("PrefabReward"), r.panel);
    if (r.panel) {
        pk::SceneObject& star = *g.object("PrefabReward").child("nav_menu/RewardStarNav_ok");
        EXPECT_EQ(star.get<pk::progress::Prefab_RewardStars_Script>().SceneLoad, "Game_2_Scene");
    } else {
        // The counter's win: the toy is stored and the play room follows 5 s later.
        EXPECT_EQ(g.engine->settings().get_int("RewardToyList_2", 0), 1);
        EXPECT_EQ(g.object("played_4").get<pk::Sprite>().colour, (pk::Colour{1, 1, 1, 1}));
    }
    EXPECT_EQ(g.fault_text(), "");
}

// Without the toy a round adds one, and going from 3 to 4 wins it with no panel. Once the toy is
// won the count stays as it was, even at 3, and the panel comes up after each round.
INSTANTIATE_TEST_SUITE_P(Game2, RoundEndTest,
                         ::testing::Values(RoundEnd{0, false, 1, true}, RoundEnd{2, false, 3, true},
                                           RoundEnd{3, false, 4, false}, RoundEnd{2, true, 2, true},
                                           RoundEnd{3, true, 3, true}, RoundEnd{0, true, 0, true}));

TEST(Game2, TheRewardStarReplaysTheGameOneRoundHigher) {
    ShapeGame g;
    General::Played = 1;
    g.load("Game_2_Scene");
    ASSERT_TRUE(g2::play_round(g));
    g.run_until(g.scene_time() + 1.0);
    g.tap(g.screen_of(*g.object("PrefabReward").child("nav_menu/RewardStarNav_ok")));
    g.frames(2);
    EXPECT_EQ(g.engine->active_scene(), "Game_2_Scene");
    // The scene has the same name before and after the tap, so the restarted clock is what shows
    // that it was loaded again.
    EXPECT_LT(g.scene_time(), 0.1);
    EXPECT_FALSE(g.exists("PrefabReward"));
    // One round before the test and one played in it. The reload keeps this count but sets the
    // placements back to 0.
    EXPECT_EQ(General::Played, 2);
    EXPECT_EQ(General::Game_2_Current_Shape, 0);
}

}  // namespace

namespace {

// Where the last drawn frame shows an object's first item, in pixels.
std::optional<pk::Vec2> drawn_at(pk::EngineHost& e, const pk::SceneObject& obj) {
    // The view is rebuilt from the camera values stored in the draw list, so the result is what
    // the frame really showed. The half width is the half height times the aspect ratio, 1.6 for
    // 1280 x 800.
    const pk::DrawList& list = e.draw_list();
    const pk::Vec2 screen = e.screen_size();
    const pk::View view{
        list.camera_position, {list.camera_size * screen.x / screen.y, list.camera_size}, screen};
    for (const auto& item : list.items)
        if (item.object == obj.id()) {
            const pk::Vec3 s = view.world_to_screen({item.transform.tx, item.transform.ty, 0});
            return pk::Vec2{s.x, s.y};
        }
    // The object drew nothing in the last frame.
    return std::nullopt;
}

TEST(Game2, TheBackButtonAndTheCounterStayAtTheScreensEdgesThroughTheIntroShot) {
    for (const pk::Vec2 size : {pk::Vec2{1280, 800}, pk::Vec2{608, 1080}, pk::Vec2{1920, 820}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        ShapeGame g;
        g.engine->set_screen_size(static_cast<int>(size.x), static_cast<int>(size.y));
        g.load("Game_2_Scene");
        g.frame();
        std::optional<pk::Vec2> back_first, star_first;
        // Samples run from 0 to 6.0 s, and the last one falls on the switch to the main camera, so
        // a jump between the two cameras would show up as well.
        for (double t = 0; t < 6.5; t += 0.5) {
            g.run_until(t);
            ASSERT_TRUE(camera_on(g, "IntroCamera") || t >= 6.0);
            pk::SceneObject& back = g.object("nav_back");
            pk::SceneObject& star = g.object("played_4");
            const pk::Vec2 b = *g.engine->screen_point_of(back),
                           s = *g.engine->screen_point_of(star);
            if (!back_first) back_first = b, star_first = s;
            // Top-left and top-right, 72 units in from the edges, and still there.
            const float unit = size.y / (2 * pk::view_half_extent(400, size).y);
            EXPECT_NEAR(b.x, 72 * unit, 0.5) << t;
            EXPECT_NEAR(b.y, 72 * unit, 0.5) << t;
            EXPECT_NEAR(s.x, size.x - 182 * unit, 0.5) << t;
            // Exact equality with the first sample: the star may not move even by a fraction of a
            // pixel while the intro camera does.
            EXPECT_EQ(*star_first, s);
            // Drawn where it is pressed, and a finger there reaches it.
            const auto drawn = drawn_at(*g.engine, back);
            ASSERT_TRUE(drawn);
            EXPECT_NEAR(drawn->x, b.x, 0.01);
            EXPECT_NEAR(drawn->y, b.y, 0.01);
            EXPECT_EQ(pk::Pointer::hit_test(*g.engine, b).get(), &back) << t;
        }
    }
}

TEST(Game2, TheBackButtonLeavesDuringTheIntroShot) {
    ShapeGame g;
    g.load("Game_2_Scene");
    g.run_until(2.0);
    ASSERT_TRUE(camera_on(g, "IntroCamera"));
    // ShapeGame's own tap takes a screen point and hides the base class's tap, which takes an
    // object's name, so the base has to be named here.
    g.GameRun::tap("nav_back");
    g.frames(3);
    EXPECT_EQ(g.engine->active_scene(), "MainScene");
}

}  // namespace

namespace {

// The stage's ground is one picture from edge to edge at every shape, so no joint between
// pieces of ground ever shows.
TEST(Game2, TheGroundIsOnePieceFromEdgeToEdgeAtEveryShape) {
    for (const pk::Vec2 size :
         {pk::Vec2{608, 1080}, pk::Vec2{1024, 768}, pk::Vec2{1280, 800}, pk::Vec2{1920, 820}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        ShapeGame g;
        General::Played = 1;  // the game camera from the start
        g.engine->set_screen_size(static_cast<int>(size.x), static_cast<int>(size.y));
        g.load("Game_2_Scene");
        g.frame();
        const pk::View view = g.engine->main_camera().view();
        int pieces = 0;
        for (const auto& item : g.engine->draw_list().items) {
            // Items without a picture carry a null pointer, so that is tested before the name is
            // read.
            if (item.picture == nullptr || *item.picture != "game/ground") continue;
            ++pieces;
            const float half = item.size.x * item.transform.lossy_scale().x / 2;
            // The picture's left and right edges must reach or pass the view's edges in world
            // units, so no gap shows at either side, whatever the aspect ratio.
            EXPECT_LE(item.transform.tx - half, view.eye.x - view.half.x);
            EXPECT_GE(item.transform.tx + half, view.eye.x + view.half.x);
            // Its foot is the screen's bottom edge.
            EXPECT_NEAR(item.transform.ty - item.size.y / 2, view.eye.y - view.half.y, 0.5);
        }
        // Exactly one: two pictures side by side could also cover the width but would leave a
        // joint, and none at all would pass the checks in the loop without running them.
        EXPECT_EQ(pieces, 1);
    }
}

}  // namespace
