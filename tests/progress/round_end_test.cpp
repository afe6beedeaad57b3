// The two forms of a round's end and the reward panel whose star leads to the next round.
#include "progress/round_end.h"

#include <gtest/gtest.h>

#include "engine/pointer.h"
#include "engine/sprite.h"
#include "progress/played_script.h"
#include "tests/progress/progress_support.h"

namespace pk::progress {
namespace {

using shell::General;
using namespace pk::progress::testing;

// Runs with the stub destinations, so "MainScene" and "PlayRoom_Scene" are empty scenes here and a
// test can tell where a round led by the active scene's name alone.
class RoundEnd : public ProgressTest {
protected:
    RoundEnd() : ProgressTest(/*stub_destinations=*/true) {}

    // Looks afresh at each call and sees only live direct children of the canvas, so call it again
    // after every round.
    std::vector<SceneObject*> panels() { return on_canvas("PrefabReward"); }

    // Presses the panel's star button where the child sees it, once the panel has come up.
    void press_the_star() {
        driver->wait(1.0f);
        // A failed ASSERT leaves only this helper; the calling test still goes on to its own
        // checks.
        auto at = driver->screen_of("RewardStarNav_ok");
        ASSERT_TRUE(at.has_value());
        // The press goes to a screen point, not to an object, so first make sure the star is what
        // lies on top there.
        ASSERT_EQ(Pointer::hit_test(*engine, *at).get(), &*engine->find("RewardStarNav_ok"));
        engine->pointer().press(*at);
        driver->step_frames(1);
        engine->pointer().release();
        driver->step_frames(1);
    }
};

TEST_F(RoundEnd, CountingARoundLightsTheNextStar) {
    enter(1);
    count_round(*engine);
    EXPECT_EQ(General::Played, 2);
    EXPECT_EQ(engine->find("played_2")->get<Sprite>().colour, (Colour{1, 1, 1, 1}));
    EXPECT_TRUE(panels().empty());
}

TEST_F(RoundEnd, ThePanelsStarReplaysTheSceneTheGameChose) {
    enter(0);
    count_round_with_reward_panel(*engine, kGameScene);
    EXPECT_EQ(General::Played, 1);
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(engine->find("played_1")->get<Sprite>().colour, (Colour{0.5f, 0.5f, 0.5f, 0.5f}))
        << "between rounds the counter is not updated";
    // The panel's sounds are looked for only after it has had a frame to run.
    driver->step_frames(1);
    // The star cheers as it comes up: both sounds at once.
    const auto cheer = sounds_started(*engine, "sounds/kids");
    const auto magic = sounds_started(*engine, "sounds/fx_magic_2");
    EXPECT_EQ(cheer.size(), 1u);
    EXPECT_EQ(magic.size(), 1u);
    // The size checks above do not stop the test, so guard the indexing against an empty list.
    if (!cheer.empty() && !magic.empty()) {
        EXPECT_FLOAT_EQ(cheer[0].fields.value("volume", -1.0f), 0.5f);
        EXPECT_FLOAT_EQ(magic[0].fields.value("volume", -1.0f), 1.0f);
        EXPECT_EQ(cheer[0].t, magic[0].t);
    }

    press_the_star();
    // The first load is the one made by enter(), the second the star's.
    EXPECT_EQ(scenes_loaded(*engine), (std::vector<std::string>{kGameScene, kGameScene}));
    EXPECT_EQ(engine->find("played_1")->get<Sprite>().colour, (Colour{1, 1, 1, 1}))
        << "the replayed scene shows the round counted";
}

TEST_F(RoundEnd, APanelWhoseSceneWasNotSetLeadsToTheMap) {
    enter(0);
    // Made straight from the prefab, past count_round_with_reward_panel, so no next scene is ever
    // given to it.
    engine->instantiate("Prefab/PrefabReward", &*engine->find("Canvas"));
    driver->step_frames(1);
    press_the_star();
    EXPECT_EQ(engine->active_scene(), "MainScene");
}

TEST_F(RoundEnd, TheFourthRoundOfThePanelFormWinsInsteadOfShowingThePanel) {
    enter(3);
    count_round_with_reward_panel(*engine, kGameScene);
    EXPECT_EQ(General::Played, 4);
    EXPECT_TRUE(panels().empty());
    // No frame has run since the round was counted: the toy is stored within that call, not when
    // the play room opens.
    EXPECT_EQ(engine->settings().get_int(kGameKey, 0), 1);
    driver->wait(5.0f);
    EXPECT_EQ(engine->active_scene(), "PlayRoom_Scene");
}

TEST_F(RoundEnd, AToyWonBeforeKeepsTheCountAndEndsEveryRoundWithThePanel) {
    // Starts at 3, where one more counted round would win, as in the test above.
    enter(3, true);
    for (int round = 0; round < 2; ++round) {
        count_round_with_reward_panel(*engine, kGameScene);
        EXPECT_EQ(General::Played, 3);
        EXPECT_EQ(panels().size(), static_cast<std::size_t>(round + 1));
    }
    // Longer than the 5 s in which a win opens the play room, so a win wrongly set off would show.
    driver->wait(6.0f);
    EXPECT_EQ(engine->active_scene(), kGameScene);
}

}  // namespace
}  // namespace pk::progress
