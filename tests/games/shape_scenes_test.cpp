// The data of the shape games: every scene plays without a fault or a log line (every
// picture, clip, template and animation state it names exists), and each happy state of
// the shape controller moves the face, ends within 1.5 s and leaves it as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation_player.h"
#include "games/game_2_round.h"
#include "games/shape_rounds.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;

// Scans the raw trace text for fault and log events, so unlike fault_text() a mere log line also
// fails a test. The result is empty on a clean run, and otherwise holds the offending lines for
// the failure message.
std::string faults_and_logs(ShapeGame& g) {
    std::string out;
    for (const auto& line : g.engine->trace().lines()) {
        if (line.find("\"event\":\"fault\"") != std::string::npos ||
            line.find("\"event\":\"log\"") != std::string::npos) {
            out += line + "\n";
        }
    }
    return out;
}

TEST(ShapeScenes, Game1PlaysCleanly) {
    ShapeGame g;
    g.load("Game_1_Scene");
    g.frame();
    // One tap every 23 pixels, from x = 300 to x = 967, along y = 250.
    for (int i = 0; i < 30; ++i) g.tap({300.0f + 23.0f * static_cast<float>(i), 250});
    // Looked up only after the taps, so it is the last child on the canvas at that moment.
    const pk::Vec2 at = g.screen_of(*g.object("Canvas").children().back());
    g.press(at);
    g.drag_path(at, {900, 200}, 30);
    g.release();
    g.run_until(g.scene_time() + 8);
    EXPECT_EQ(faults_and_logs(g), "");
}

TEST(ShapeScenes, Game2PlaysCleanlyFromTheIntroToTheRewardPanel) {
    ShapeGame g;
    g.load("Game_2_Scene");
    ASSERT_TRUE(pk::testing::game2::play_round(g));
    // In Games 3 and 7 the panel comes 1.5 s after the last match, so 2 s covers each game here.
    // It also needs a round other than the fourth, which shows no panel.
    g.run_until(g.scene_time() + 2);
    EXPECT_TRUE(g.exists("PrefabReward"));
    EXPECT_EQ(faults_and_logs(g), "");
}

class SceneTest : public ::testing::TestWithParam<int> {};

TEST_P(SceneTest, PlaysCleanlyFromTheIntroToTheRewardPanel) {
    ShapeGame g;
    g.load("Game_" + std::to_string(GetParam()) + "_Scene");
    ASSERT_TRUE(pk::testing::shapes::play_round(g, GetParam()));
    g.run_until(g.scene_time() + 2);
    EXPECT_TRUE(g.exists("PrefabReward"));
    EXPECT_EQ(faults_and_logs(g), "");
}

INSTANTIATE_TEST_SUITE_P(ShapeScenes, SceneTest, ::testing::Values(3, 4, 6, 7),
                         [](const auto& info) { return "Game" + std::to_string(info.param); });

class ShapeStateTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShapeStateTest, AHappyStateMovesTheFaceAndReturnsToIdleWithinOneAndAHalfSeconds) {
    ShapeGame g;
    General::Played = 1;
    g.load("Game_2_Scene");
    g.run_until(2.0);
    pk::SceneObject& shape = *pk::testing::game2::pieces(g).front();
    pk::SceneObject& face = *shape.child("kawaii_faces_2");
    auto& player = shape.get<pk::AnimationPlayer>();
    ASSERT_EQ(player.current_state(), "shape_idle");
    const pk::Vec3 rest = face.local_position();
    player.play(GetParam());
    bool moved = false;
    double ended = -1;
    const double start = g.scene_time();
    // Runs the full 2 s even after the state has ended, so a late return is measured and the pose
    // checks below see the face at rest.
    while (g.scene_time() < start + 2.0) {
        g.frame();
        // One differing frame is enough. Height is compared with the starting value, because the
        // face need not rest at y = 0.
        moved = moved || face.get<pk::Sprite>().picture != "faces/kawaii_face" ||
                face.local_rotation() != 0 || face.local_scale().x != 1 ||
                std::abs(face.local_position().y - rest.y) > 0.1f;
        // Keeps only the first return to idle. If play() had no effect this would be set on the
        // first frame, and the check on `moved` would catch it.
        if (ended < 0 && player.current_state() == "shape_idle") ended = g.scene_time() - start;
    }
    EXPECT_TRUE(moved);
    ASSERT_GE(ended, 0) << GetParam() << " never returned to shape_idle";
    EXPECT_LE(ended, 1.5);
    EXPECT_EQ(face.get<pk::Sprite>().picture, "faces/kawaii_face");
    EXPECT_NEAR(face.local_rotation(), 0, 1e-3);
    EXPECT_NEAR(face.local_scale().x, 1, 1e-3);
    EXPECT_NEAR(face.local_scale().y, 1, 1e-3);
    EXPECT_EQ(faults_and_logs(g), "");
}

INSTANTIATE_TEST_SUITE_P(ShapeScenes, ShapeStateTest,
                         ::testing::Values("shape_happy", "shape_happy_2", "shape_happy_3"));

}  // namespace
