// A parent's choices on the diary page of the real scenes: deleting the diary after a
// question (the won toys stay), switching keeping off (it deletes and keeps nothing new) and
// on again, and music and sound effects switched off apart, still off at the next start.
#include <gtest/gtest.h>

#include "engine/sound_player.h"
#include "shell/game_state.h"
#include "shell/parents_choices.h"
#include "tests/hub/diary_support.h"

namespace pk::hub {
namespace {

using namespace pk::hub::testing;

TEST(PlayDiaryPage, DeletingTheDiaryAsksFirstAndKeepsTheWonToys) {
    DiaryRun run;
    run.at_map();
    run.launch(1);
    run.tap_game_1(40);
    run.wait_for("PlayRoom_Scene");
    run.back_to_map();
    run.open_diary();
    ASSERT_EQ(run.day_text(kWednesdayRow, "rounds"), "4");

    run.tap("choice_delete");
    ASSERT_TRUE(run.exists("diary_confirm"));
    run.tap("delete_no");
    EXPECT_FALSE(run.exists("diary_confirm"));
    EXPECT_EQ(run.engine->diary().visits().size(), 1u);

    run.tap("choice_delete");
    EXPECT_EQ(run.object("diary_confirm").child("question")->get<Text>().text,
              "Delete the diary? Won toys stay.");
    run.tap("delete_yes");
    EXPECT_FALSE(run.exists("diary_confirm"));
    EXPECT_TRUE(run.engine->diary().visits().empty());
    EXPECT_TRUE(run.page("week_panel/nothing").active_self());
    EXPECT_EQ(run.day_text(kWednesdayRow, "minutes"), "");
    EXPECT_FALSE(run.page("toys_panel/toy_1").active_self());
    EXPECT_TRUE(shell::choice_on(*run.engine, shell::kDiaryOn)) << "deleting is not stopping";

    // The toy stays won, and the play room shows it.
    EXPECT_EQ(run.engine->settings().get_int("RewardToyList_1", 0), 1);
    ASSERT_TRUE(run.engine->load_scene_now("PlayRoom_Scene"));
    run.wait(2.5);
    EXPECT_EQ(run.object("reward_1").get<Sprite>().colour, (Colour{1, 1, 1, 1}));
}

TEST(PlayDiaryPage, KeepingSwitchedOffDeletesTheDiaryAndStopsNewRows) {
    DiaryRun run;
    run.at_map();
    run.launch(3);
    run.wait(20);
    run.back_to_map();
    run.open_diary();
    ASSERT_EQ(run.engine->diary().visits().size(), 1u);
    EXPECT_EQ(run.picture("choice_keep/switch"), "diary/switch_on");

    run.tap("choice_keep");  // switching off deletes: the same question first
    run.tap("delete_yes");
    EXPECT_EQ(run.picture("choice_keep/switch"), "diary/switch_off");
    EXPECT_FALSE(shell::choice_on(*run.engine, shell::kDiaryOn));
    EXPECT_TRUE(run.engine->diary().visits().empty());

    run.tap("diary_back");
    run.wait_for("ForParentsScene");
    run.at_map();
    run.launch(3);
    run.wait(20);
    run.back_to_map();
    EXPECT_TRUE(run.engine->diary().visits().empty()) << "a visit kept while switched off";

    // Switched on again, without a question: the next visit is kept.
    run.open_diary();
    run.tap("choice_keep");
    EXPECT_FALSE(run.exists("diary_confirm"));
    EXPECT_EQ(run.picture("choice_keep/switch"), "diary/switch_on");
    run.tap("diary_back");
    run.wait_for("ForParentsScene");
    run.at_map();
    run.launch(3);
    run.wait(5);
    run.back_to_map();
    EXPECT_EQ(run.engine->diary().visits().size(), 1u);
}

TEST(PlayDiaryPage, MusicAndSoundsSwitchApartAndStaySwitchedAtTheNextStart) {
    TempFolder folder;
    DiaryRun run(open_sqlite_settings(folder.path, {}));
    ASSERT_TRUE(run.engine->load_scene_now("PlayDiaryScene"));
    run.frame();
    run.tap("choice_music");
    EXPECT_EQ(run.picture("choice_music/switch"), "diary/switch_off");
    EXPECT_FALSE(run.engine->heard(SoundKind::Music));
    EXPECT_TRUE(run.engine->heard(SoundKind::Effect));

    // The map's music button still pauses and plays the map music as before, unheard.
    run.at_map();
    auto& map_music = run.object("Animal_Magic_Purple_Planet_Music").get<SoundPlayer>();
    EXPECT_TRUE(map_music.is_playing());
    run.tap("nav_music");
    EXPECT_FALSE(map_music.is_playing());
    EXPECT_FALSE(shell::General::isMusicPlaying);
    run.tap("nav_music");
    EXPECT_TRUE(map_music.is_playing());
    EXPECT_TRUE(shell::General::isMusicPlaying);
    const auto started = pk::testing::trace_events(*run.engine, "sound_started");
    int music = 0, muted_music = 0, clicks = 0;
    for (const auto& e : started) {
        if (e.value("clip", "") == "music/map_music") {
            ++music;
            if (e.value("muted", false)) ++muted_music;
        }
        if (e.value("clip", "") == "sounds/fx_click_1" && !e.value("muted", false)) ++clicks;
    }
    EXPECT_EQ(music, 2);
    EXPECT_EQ(muted_music, 2);
    EXPECT_GE(clicks, 3) << "the clicks are sound effects, still heard";

    // Sounds off as well; at the next start of the game both are still off.
    ASSERT_TRUE(run.engine->load_scene_now("PlayDiaryScene"));
    run.frame();
    run.tap("choice_sounds");
    EXPECT_FALSE(run.engine->heard(SoundKind::Effect));
    pk::testing::GameRunOptions again;
    again.settings = open_sqlite_settings(folder.path, {});
    run.restart(std::move(again));
    EXPECT_TRUE(run.engine->heard(SoundKind::Music)) << "before the start-up step";
    app::before_first_scene(*run.engine);
    EXPECT_FALSE(run.engine->heard(SoundKind::Music));
    EXPECT_FALSE(run.engine->heard(SoundKind::Effect));
    ASSERT_TRUE(run.engine->load_scene_now("PlayDiaryScene"));
    run.frame();
    EXPECT_EQ(run.picture("choice_music/switch"), "diary/switch_off");
    EXPECT_EQ(run.picture("choice_sounds/switch"), "diary/switch_off");
}

}  // namespace
}  // namespace pk::hub
