// Game 6 on its real scene: the pattern A B A B and the pieces, the pulsing question mark,
// the timings, and a match only for the answer held over the question mark.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/collider.h"
#include "games/shape_rounds.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;
namespace sh = pk::testing::shapes;

// The pop test stops one frame short of each due time and then runs two frames, so a pop due at
// 0.3 is checked near 0.283, still at zero size, and near 0.317, already growing.
constexpr double kFrame = 1.0 / 60.0;

// The question mark is still in the returned row, so callers take out the object whose name starts
// with question_ before they expect four pictures.
std::vector<pk::SceneObject*> pattern(ShapeGame& g) {
    return sh::in_row(g, 100);
}

// The last piece pops in at 2.9 seconds, so waiting until 3.5 leaves it 0.6 seconds to grow before
// a test measures or drags anything.
void start_round(ShapeGame& g) {
    g.load("Game_6_Scene");
    g.run_until(3.5);
}

class PatternTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(PatternTest, ThePatternIsABABAndOnlyTheAnswersColumnShowsA) {
    ShapeGame g(GetParam());
    start_round(g);
    auto row = pattern(g);
    const auto question = std::find_if(row.begin(), row.end(), [](const pk::SceneObject* o) {
        return o->name().rfind("question_", 0) == 0;
    });
    ASSERT_NE(question, row.end()) << "the question mark is renamed";
    const std::string a = General::Game_6_Current_Shape;
    EXPECT_EQ((*question)->name(), "question_" + a);
    // Erasing invalidates the iterator, so the question mark's name is checked first. What is left
    // closes up into A B A B, and the indices below rely on that.
    row.erase(question);
    ASSERT_EQ(row.size(), 4u);
    const std::string b = row[1]->name();
    EXPECT_NE(a, b);
    const std::vector<std::string> expected{a, b, a, b};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row[i]->name(), expected[i]);
        EXPECT_EQ(row[i]->get<pk::Sprite>().picture, "shapes/" + expected[i]);
        EXPECT_FALSE(row[i]->get<pk::CircleCollider>().enabled) << "the pattern cannot be pressed";
        // The four centres are whole numbers, -270, -140, -10 and 120, which a float holds
        // exactly, so no tolerance is needed.
        EXPECT_EQ(row[i]->local_position().x, 130.0f * (i + 1) - 400);
    }
    const auto pieces = sh::game6_pieces(g);
    ASSERT_EQ(pieces.size(), 3u);
    for (int column = 1; column <= 3; ++column) {
        // Columns count from 1 and the vector from 0. Comparing two booleans checks both
        // directions at once: the answer's column must show A, and the other two must not.
        const bool answer = column == General::Game_4_Position;
        EXPECT_EQ(pieces[column - 1]->name() == a, answer) << "column " << column;
    }
    EXPECT_TRUE(General::Game_4_Position == 1 || General::Game_4_Position == 2);
}

// The end of Range is excluded, so the seeds are 1 to 12.
INSTANTIATE_TEST_SUITE_P(Game6, PatternTest, ::testing::Range<std::uint64_t>(1, 13));

TEST(Game6, TheQuestionMarkPulsesBetweenItsSizeAnd45) {
    ShapeGame g;
    g.load("Game_6_Scene");
    g.frame();
    pk::SceneObject& question = g.object("question_" + General::Game_6_Current_Shape);
    const float laid_out = question.local_scale().x;
    // The starting extremes lie far outside possible sizes, so the first sample replaces both.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 120; ++i) {
        g.frame();
        low = std::min(low, question.local_scale().x);
        high = std::max(high, question.local_scale().x);
    }
    // The size is sampled once a frame and may miss the exact turning points of the pulse, hence
    // the half unit of slack.
    EXPECT_NEAR(low, laid_out, 0.5);
    EXPECT_NEAR(high, 45, 0.5);
}

TEST(Game6, ThePatternThenThePiecesPopInWithTheirSounds) {
    ShapeGame g;
    g.load("Game_6_Scene");
    g.frame();
    std::vector<pk::SceneObject*> row;
    for (pk::SceneObject* o : pattern(g))
        if (o->name().rfind("question_", 0) != 0) row.push_back(o);
    const auto pieces = sh::game6_pieces(g);
    ASSERT_EQ(row.size(), 4u);
    ASSERT_EQ(pieces.size(), 3u);
    for (int i = 0; i < 7; ++i) {
        // One loop walks both groups in order of time: i = 5 is the second piece, pieces[1], due
        // at 2.3 + 0.3 = 2.6.
        pk::SceneObject& o = i < 4 ? *row[i] : *pieces[i - 4];
        const double pop = i < 4 ? 0.3 * (i + 1) : 2.3 + 0.3 * (i - 4);
        g.run_until(pop - kFrame);
        EXPECT_EQ(o.local_scale().x, 0.0f) << o.name() << " at " << g.scene_time();
        g.frames(2);
        EXPECT_GT(o.local_scale().x, 0.0f) << o.name() << " at " << g.scene_time();
    }
    std::vector<double> pop_3, pop_1;
    for (const auto& s : g.sounds_started()) {
        if (s.clip == "sounds/fx_pop_3") pop_3.push_back(s.scene_time);
        if (s.clip == "sounds/fx_pop_1") pop_1.push_back(s.scene_time);
    }
    ASSERT_EQ(pop_3.size(), 4u);
    ASSERT_EQ(pop_1.size(), 3u);
    // A millisecond is much less than a frame, so a sound started one frame late would fail.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(pop_3[i], 0.3 * (i + 1), 1e-3);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(pop_1[i], 2.3 + 0.3 * i, 1e-3);
}

class Round : public ::testing::Test {
protected:
    void SetUp() override { start_round(g); }
    pk::SceneObject& question() { return g.object("question_" + General::Game_6_Current_Shape); }
    ShapeGame g;
};

TEST_F(Round, AWrongPieceOverTheQuestionMarkIsRefusedAndFliesHome) {
    // Both wrong pieces are tried in the same round, so the second attempt also shows that the
    // first refusal left the round playable.
    for (pk::SceneObject* piece : sh::game6_pieces(g)) {
        if (piece->name() == General::Game_6_Current_Shape) continue;
        const pk::Vec3 home = piece->local_position();
        sh::hold_over(g, *piece, question().position(), 10);
        EXPECT_NEAR(pk::distance_xy(piece->local_position(), question().local_position()), 0, 1e-3);
        g.release();
        g.run_until(g.scene_time() + 0.9);
        EXPECT_NEAR(pk::distance_xy(piece->local_position(), home), 0, 1e-3);
        EXPECT_EQ(piece->local_scale().x, 30.0f);
    }
    EXPECT_FALSE(g.exists("PrefabReward"));
    EXPECT_EQ(General::Played, 0);
}

struct Nearness {
    float dx;
    bool matches;
};

void PrintTo(const Nearness& n, std::ostream* os) {
    *os << n.dx << " from the question mark";
}

// Round already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class NearnessTest : public Round, public ::testing::WithParamInterface<Nearness> {};

TEST_P(NearnessTest, TheAnswerIsTakenWithinFortyUnitsWhileHeld) {
    pk::SceneObject* answer = nullptr;
    for (pk::SceneObject* p : sh::game6_pieces(g))
        if (p->name() == General::Game_6_Current_Shape) answer = p;
    ASSERT_NE(answer, nullptr);
    const pk::Vec3 q = question().position();
    sh::hold_over(g, *answer, {q.x + GetParam().dx, q.y, q.z});
    // The pointer must still be down here, which shows that the match comes from holding the piece
    // there and not from letting go.
    ASSERT_TRUE(g.engine->pointer().is_down());
    EXPECT_EQ(g.exists("PrefabReward"), GetParam().matches);
    EXPECT_EQ(General::Played, GetParam().matches ? 1 : 0);
}

// The offsets sit half a unit either side of 40, so rounding cannot decide a case, and the
// negative one shows that the left side counts too.
INSTANTIATE_TEST_SUITE_P(Game6, NearnessTest,
                         ::testing::Values(Nearness{0, true}, Nearness{-39.5f, true},
                                           Nearness{40.5f, false}));

}  // namespace
