// Game 4 on its real scene: where the gap and the answer stand, the round's timings on the
// first and on later rounds, the question mark, the hint hand, and the one round a scene
// load counts however many pieces match.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/camera.h"
#include "engine/collider.h"
#include "games/shape_rounds.h"
#include "games/shapes/game_4/game_4_script.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;
namespace sh = pk::testing::shapes;

// Plays the real scene under a fixed seed and a simulated clock, then reads object names, scales,
// alphas, sounds and the global counters to judge the round. Most tests load a later round, run it
// until the pieces stand, find the lower row and the pieces through the shared helpers, and hold
// or place a piece with the simulated finger. A lower shape and the piece that fits it are paired
// by name alone: the lower one carries a suffix. The round counter has to be set before the scene
// loads, because it decides whether the intro shot plays.
constexpr double kFrame = 1.0 / 60.0;
const std::string kMissed = "_missed";

// Cuts the suffix off by length and does not check that it is there, so pass only objects of the
// lower row.
std::string kind_of(const pk::SceneObject& lower) {
    return lower.name().substr(0, lower.name().size() - kMissed.size());
}
float alpha_of(const pk::SceneObject& o) {
    return o.get<pk::Sprite>().colour.a;
}

// A later round with everything in place (the last piece has grown at 5.4 s).
void start_later_round(ShapeGame& g) {
    // Set before the load: with 0 here the scene would open with its 6.3-s intro shot, and the
    // pieces would not be out by 5.5 s.
    General::Played = 1;
    g.load("Game_4_Scene");
    g.run_until(5.5);
}

class GapTest : public ::testing::TestWithParam<std::uint64_t> {};

// Columns are counted from 1 here and the vectors from 0. With the gap in column 3, the gap is
// row[2] and the answer is pieces[1], hence the offsets -1 and -2 below.
TEST_P(GapTest, TheGapIsInColumnTwoOrThreeAndTheAnswerOneColumnToItsLeft) {
    ShapeGame g(GetParam());
    start_later_round(g);
    const auto row = sh::game4_row(g);
    const auto pieces = sh::game4_pieces(g);
    ASSERT_EQ(row.size(), 3u);
    ASSERT_EQ(pieces.size(), 3u);
    std::vector<int> gaps;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(row[i]->get<pk::CircleCollider>().enabled)
            << "the lower row cannot be pressed";
        EXPECT_EQ(row[i]->name(),
                  g.object("Canvas").get<pk::games::Game_4_Script>().shapeList.at(i));
        // The fade starts at 2.5 s in a later round, so by 5.5 s it is over and the alpha can be
        // compared with exactly 0.
        if (alpha_of(*row[i]) == 0.0f) gaps.push_back(i + 1);
    }
    ASSERT_EQ(gaps.size(), 1u) << "one shape fades";
    const int gap = gaps[0];
    EXPECT_TRUE(gap == 2 || gap == 3) << "column " << gap;
    EXPECT_EQ(g.object("question").local_position().x, row[gap - 1]->local_position().x);
    EXPECT_EQ(pieces[gap - 2]->name(), kind_of(*row[gap - 1]))
        << "the answer stands left of the gap";
}

// The end of the range is left out: seeds 1 to 12.
INSTANTIATE_TEST_SUITE_P(Game4, GapTest, ::testing::Range<std::uint64_t>(1, 13));

// A round whose lower row shows one kind in columns 1 and 3 with the gap in column 3: the
// name of the gap is also the name of the first column.
std::optional<std::uint64_t> seed_with_gap_twin() {
    // Seeds are tried in order and the first that fits is returned, so the same deal is found on
    // each run. None among 1 to 399 gives an empty optional, which the caller asserts on.
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
        ShapeGame g(seed);
        General::Played = 1;
        g.load("Game_4_Scene");
        // One frame is enough: the names and the gap's position are settled by then, long before
        // the shapes grow in.
        g.frame();
        const auto row = sh::game4_row(g);
        // The position counts from 0, so 2 is the third column.
        if (General::Game_4_Position == 2 && row[0]->name() == row[2]->name()) return seed;
    }
    return std::nullopt;
}

// A lookup of the gap by name could land on the first column instead. The alphas of both columns
// and the place of the question mark show that the third one was picked.
TEST(Game4, AGapWhoseKindAlsoStandsInTheFirstColumnStillFadesAndTakesTheAnswer) {
    const auto seed = seed_with_gap_twin();
    ASSERT_TRUE(seed);
    ShapeGame g(*seed);
    start_later_round(g);
    const auto row = sh::game4_row(g);
    EXPECT_EQ(alpha_of(*row[2]), 0.0f);
    EXPECT_EQ(alpha_of(*row[0]), 1.0f);
    EXPECT_EQ(g.object("question").local_position().x, row[2]->local_position().x);
    // The gap is in column 3, so the answer stands in column 2, at index 1.
    pk::SceneObject& answer = *sh::game4_pieces(g).at(1);
    ASSERT_TRUE(sh::place(g, answer, row[2]->position(), General::Game_4_Current_Shape));
    EXPECT_EQ(General::Played, 2);
}

// Times are in seconds on the scene's clock, which starts at the load. The rows give the time of
// their first shape; the next two follow at 0.3 s each.
struct RoundTimings {
    const char* what;
    int played_before;
    double camera_switch;  // 0: the game camera from the first frame
    double lower_row, fade, question, pinch, hand, upper_row;
};

void PrintTo(const RoundTimings& r, std::ostream* os) {
    *os << r.what;
}

class RoundTimingsTest : public ::testing::TestWithParam<RoundTimings> {};

TEST_P(RoundTimingsTest, RowGapQuestionPinchHandAndPiecesComeInTurn) {
    const RoundTimings& r = GetParam();
    ShapeGame g;
    General::Played = r.played_before;
    g.load("Game_4_Scene");
    g.frame();
    auto camera_on = [&](const char* name) { return g.object(name).get<pk::Camera>().enabled; };
    // A case with no intro skips this block and must already show the game camera after the single
    // frame above. With an intro, the switch is pinned to one frame: not yet at one frame before
    // 6.3 s, done a frame later.
    if (r.camera_switch > 0) {
        g.run_until(r.camera_switch - kFrame);
        EXPECT_TRUE(camera_on("IntroCamera"));
        EXPECT_FALSE(camera_on("Main Camera")) << "too early at " << g.scene_time();
        g.frame();
    }
    EXPECT_TRUE(camera_on("Main Camera")) << "at " << g.scene_time();

    const auto row = sh::game4_row(g);
    const auto pieces = sh::game4_pieces(g);
    ASSERT_EQ(row.size(), 3u);
    ASSERT_EQ(pieces.size(), 3u);
    // Bound after the first frame, when the position has been dealt.
    pk::SceneObject& gap = *row.at(static_cast<std::size_t>(General::Game_4_Position));
    pk::SceneObject& question = g.object("question");
    pk::SceneObject& hand = g.object("hand_click");
    // Each event: what is unchanged a frame before it and changed a frame after.
    struct Step {
        double at;
        std::function<bool()> happened;
        std::string what;
    };
    // Steps must be added in order of time, since the loop below only runs the clock forward. The
    // lambdas outlive the loops that add them, so they copy i and take the rest by reference.
    std::vector<Step> steps;
    for (int i = 0; i < 3; ++i)
        steps.push_back({r.lower_row + 0.3 * i, [&, i] { return row[i]->local_scale().x > 0; },
                         "lower shape " + std::to_string(i + 1)});
    steps.push_back({r.fade, [&] { return alpha_of(gap) < 1; }, "the gap's fade"});
    steps.push_back(
        {r.question, [&] { return question.local_scale().x > 0; }, "the question mark"});
    // The hand is tested for its full size of 40, not for growth from 0: it has to be there at
    // once, within a frame of its time.
    steps.push_back({r.hand, [&] { return hand.local_scale().x == 40; }, "the hand"});
    for (int i = 0; i < 3; ++i)
        steps.push_back({r.upper_row + 0.3 * i, [&, i] { return pieces[i]->local_scale().x > 0; },
                         "piece " + std::to_string(i + 1)});
    // Each event is caught between two frames. For a fade at 2.5 s the state is read at about
    // 2.483 s, where nothing may have changed, and at about 2.517 s, where it must have.
    for (const Step& s : steps) {
        g.run_until(s.at - kFrame);
        EXPECT_FALSE(s.happened()) << s.what << " at " << g.scene_time();
        g.frames(2);
        EXPECT_TRUE(s.happened()) << s.what << " at " << g.scene_time();
    }
    // The lower row and the pieces pop with different clips, so each list holds one row's times.
    // The exact counts also prove that neither the question mark nor the hand uses either pop.
    std::vector<double> pop_3, pop_1, pinch;
    for (const auto& s : g.sounds_started()) {
        if (s.clip == "sounds/fx_pop_3") pop_3.push_back(s.scene_time);
        if (s.clip == "sounds/fx_pop_1") pop_1.push_back(s.scene_time);
        if (s.clip == "sounds/fx_pinch") pinch.push_back(s.scene_time);
    }
    ASSERT_EQ(pop_3.size(), 3u);
    ASSERT_EQ(pop_1.size(), 3u);
    ASSERT_EQ(pinch.size(), 1u);
    EXPECT_NEAR(pinch[0], r.pinch, 1e-3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(pop_3[i], r.lower_row + 0.3 * i, 1e-3);
        EXPECT_NEAR(pop_1[i], r.upper_row + 0.3 * i, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Game4, RoundTimingsTest,
    ::testing::Values(RoundTimings{"first round of a visit: a 6.3-s intro shot", 0, 6.3, 6.6, 8.8,
                                   9.8, 10.0, 10.3, 10.6},
                      RoundTimings{"a later round: no intro", 3, 0, 0.3, 2.5, 3.5, 3.7, 4.0, 4.3}),
    [](const auto& info) { return info.param.played_before == 0 ? "FirstRound" : "LaterRound"; });

TEST(Game4, TheQuestionMarkGrowsIntoTheGapAndBobs) {
    ShapeGame g;
    start_later_round(g);
    pk::SceneObject& question = g.object("question");
    const float gap_y =
        sh::game4_row(g).at(static_cast<std::size_t>(General::Game_4_Position))->local_position().y;
    EXPECT_EQ(question.local_scale().x, 50.0f);
    // Starting far outside the scene on both sides lets the first frame set both limits.
    float low = 1e9f, high = -1e9f;
    // Samples 1.5 s of the bobbing. The mark rises from the gap's height by 0.3 of its size of 50,
    // so 15 units, and does not dip below it; the tolerance of 0.5 allows for extremes that fall
    // between two frames.
    for (int i = 0; i < 90; ++i) {
        g.frame();
        low = std::min(low, question.local_position().y);
        high = std::max(high, question.local_position().y);
    }
    EXPECT_NEAR(low, gap_y, 0.5);
    EXPECT_NEAR(high, gap_y + 0.3f * 50, 0.5) << "0.3 of its size up and down";
}

TEST(Game4, TheFirstPressPutsTheHandAwayForGood) {
    ShapeGame g;
    General::Played = 1;
    g.load("Game_4_Scene");
    // The hand came at 4.0 s, so here it has only begun to move.
    g.run_until(4.1);
    pk::SceneObject& hand = g.object("hand_click");
    const float start_y = hand.local_position().y;
    g.run_until(4.9);
    EXPECT_LT(hand.local_position().y, start_y) << "heading down to y -200";
    pk::SceneObject& piece = *sh::game4_pieces(g).at(0);
    // Taken before the press: once put away, the hand is no longer found by name, as the last
    // check shows, but it can still be asked through this reference.
    const pk::ObjectRef hand_ref = hand.ref();
    g.run_until(5.5);
    g.press(g.screen_of(piece));
    g.frame();
    EXPECT_FALSE(hand_ref->active_self());
    g.release();
    // Runs on well past the press, so that a later step of the hint's own sequence would be seen
    // bringing the hand back.
    g.run_until(12);
    EXPECT_FALSE(hand_ref->active_self());
    EXPECT_FALSE(g.exists("hand_click"));
}

// A round in which a second piece also has a kind of the lower row.
std::optional<std::uint64_t> seed_with_two_matches() {
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
        ShapeGame g(seed);
        General::Played = 1;
        g.load("Game_4_Scene");
        g.frame();
        // The answer itself always gives one match, so two or more means that another piece has a
        // twin in the lower row as well.
        int matching = 0;
        for (const pk::SceneObject* p : sh::game4_pieces(g))
            if (!sh::named(g, p->name() + kMissed).empty()) ++matching;
        if (matching >= 2) return seed;
    }
    return std::nullopt;
}

TEST(Game4, ASecondMatchDoesNotCountASecondRound) {
    const auto seed = seed_with_two_matches();
    ASSERT_TRUE(seed);
    ShapeGame g(*seed);
    start_later_round(g);
    int matched = 0;
    for (pk::SceneObject* piece : sh::game4_pieces(g)) {
        const auto twins = sh::named(g, piece->name() + kMissed);
        if (twins.empty()) continue;
        // A kind may stand twice in the lower row; the last shape of that name is used as the
        // target.
        ASSERT_TRUE(sh::place(g, *piece, twins.back()->position(), General::Game_4_Current_Shape));
        ++matched;
        g.run_until(g.scene_time() + 1);
    }
    // Without two real matches the checks below would pass and prove nothing.
    ASSERT_GE(matched, 2);
    EXPECT_EQ(General::Played, 2) << "one round for this scene load";
    // Panels share one name, so a lookup by name could not tell one from two; the canvas's
    // children are counted instead.
    int panels = 0;
    for (const pk::SceneObject* c : g.object("Canvas").children())
        if (c->alive() && c->name() == "PrefabReward") ++panels;
    EXPECT_EQ(panels, 1);
}

// The answer is taken when its centre comes within 60 canvas units of the gap's, and not
// from further away: held at a few distances to the right of the gap.
TEST(Game4, TheAnswerIsTakenWithinSixtyUnitsOfTheGap) {
    struct Distance {
        float dx;
        bool taken;
    };
    // The values 58 and 62 close in on the limit from both sides. Each distance gets a fresh game,
    // as a taken answer would leave its mark on the next case.
    for (const Distance d : {Distance{0, true}, Distance{45, true}, Distance{58, true},
                             Distance{62, false}, Distance{90, false}}) {
        SCOPED_TRACE(std::to_string(d.dx) + " units from the gap");
        ShapeGame g;
        start_later_round(g);
        pk::SceneObject& gap =
            *sh::game4_row(g).at(static_cast<std::size_t>(General::Game_4_Position));
        pk::SceneObject* answer = nullptr;
        for (pk::SceneObject* piece : sh::game4_pieces(g))
            if (piece->name() + kMissed == gap.name()) answer = piece;
        ASSERT_NE(answer, nullptr);
        sh::hold_over(g, *answer, gap.position() + pk::Vec3{d.dx, 0, 0}, 3);
        EXPECT_EQ(General::Game_4_Current_Shape, d.taken ? 1 : 0);
        g.release();
    }
}

TEST(Game4, APieceOfAnotherKindOverTheGapIsRefusedAndFliesHome) {
    // Looks for the first seed that deals a piece with no twin below, plays that one case and
    // returns. Running out of seeds is a failure, so the test cannot pass without having refused a
    // piece.
    for (std::uint64_t seed = 1; seed < 50; ++seed) {
        ShapeGame g(seed);
        start_later_round(g);
        pk::SceneObject& gap =
            *sh::game4_row(g).at(static_cast<std::size_t>(General::Game_4_Position));
        for (pk::SceneObject* piece : sh::game4_pieces(g)) {
            if (!sh::named(g, piece->name() + kMissed).empty()) continue;
            const pk::Vec3 home = piece->local_position();
            sh::hold_over(g, *piece, gap.position(), 10);
            EXPECT_EQ(General::Game_4_Current_Shape, 0);
            g.release();
            g.run_until(g.scene_time() + 0.9);
            EXPECT_NEAR(pk::distance_xy(piece->local_position(), home), 0, 1e-3);
            EXPECT_FALSE(g.exists("PrefabReward"));
            return;
        }
    }
    FAIL() << "no round with a piece of a kind missing from the lower row";
}

}  // namespace
