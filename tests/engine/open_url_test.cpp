// Handing a link to the platform: the sound pauses before the hand-over and stays paused
// until the player is back (a press, or the window in front again), and a link that nothing
// takes is logged while the game goes on. A hidden window is silent too, and coming back
// into sight does not end a link's pause.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine_host.h"
#include "engine/pointer.h"
#include "tests/game_run.h"

namespace pk {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const std::string kMail =
    "mailto:support@example.invalid?subject=Pipkin%20Play%20-%20Feedback&body=";

// Keeps every whole-game pause and resume, true for a pause.
struct PauseRecorder : AudioBackend {
    std::shared_ptr<std::vector<bool>> pauses = std::make_shared<std::vector<bool>>();
    Voice start(const std::string&, float, bool, double) override { return 0; }
    void set_volume(Voice, float) override {}
    void pause(Voice) override {}
    void resume(Voice) override {}
    void stop(Voice) override {}
    void pause_all(bool paused) override { pauses->push_back(paused); }
};

// A desktop with no program for the link.
struct NoTaker : UrlOpener {
    bool open(const std::string&, std::string& error) override {
        error = "no program takes market: links";
        return false;
    }
};

struct Rig {
    std::shared_ptr<std::vector<bool>> pauses;
    std::unique_ptr<EngineHost> engine;

    explicit Rig(std::unique_ptr<UrlOpener> urls) {
        auto audio = std::make_unique<PauseRecorder>();
        pauses = audio->pauses;
        EngineConfig config;
        config.audio = std::move(audio);
        config.urls = std::move(urls);
        config.echo_log = false;
        engine = std::make_unique<EngineHost>(std::move(config));
    }
    void tap() {
        engine->pointer().press({10, 10});
        engine->step(kFrame);
        engine->pointer().release();
        engine->step(kFrame);
    }
};

using Pauses = std::vector<bool>;

TEST(OpenUrl, TheSoundPausesForALinkUntilThePlayerIsBack) {
    Rig rig(std::make_unique<RecordingUrlOpener>());
    EXPECT_TRUE(rig.engine->open_url(kMail));
    for (int i = 0; i < 30; ++i) rig.engine->step(kFrame);
    EXPECT_EQ(*rig.pauses, (Pauses{true})) << "the game played on while the mail program came up";
    rig.tap();
    EXPECT_EQ(*rig.pauses, (Pauses{true, false}));
    rig.tap();
    EXPECT_EQ(*rig.pauses, (Pauses{true, false})) << "back once, resumed once";

    // The window in front again does the same, once.
    EXPECT_TRUE(rig.engine->open_url("https://maker.example.invalid/privacy.aspx"));
    rig.engine->resume_after_link();
    rig.engine->resume_after_link();
    EXPECT_EQ(*rig.pauses, (Pauses{true, false, true, false}));

    // A refused link is never handed over, so nothing pauses.
    EXPECT_FALSE(rig.engine->open_url("javascript:alert(1)"));
    EXPECT_EQ(rig.pauses->size(), 4u);
}

TEST(OpenUrl, ALinkNothingTakesIsLoggedAndTheGameGoesOn) {
    Rig rig(std::make_unique<NoTaker>());
    const std::string store = "market://details?id=com.marwick.pipkinplay";
    EXPECT_FALSE(rig.engine->open_url(store));
    EXPECT_EQ(*rig.pauses, (Pauses{true, false})) << "the sound comes back at once";
    const auto failed = testing::trace_events(*rig.engine, "url_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]["url"], store);
    EXPECT_TRUE(testing::trace_events(*rig.engine, "url_opened").empty());
    const auto logs = testing::trace_events(*rig.engine, "log");
    ASSERT_EQ(logs.size(), 1u);
    const std::string line = logs[0]["text"];
    EXPECT_NE(line.find(store), std::string::npos) << line;
    EXPECT_NE(line.find("no program takes market: links"), std::string::npos) << line;
}

TEST(OpenUrl, AHiddenWindowIsSilentAndItsReturnLeavesALinksPauseAlone) {
    Rig rig(std::make_unique<RecordingUrlOpener>());
    rig.engine->set_hidden(true);
    rig.engine->set_hidden(true);
    rig.engine->set_hidden(false);
    EXPECT_EQ(*rig.pauses, (Pauses{true, false}));
    EXPECT_EQ(testing::trace_events(*rig.engine, "hidden").size(), 1u);

    // The browser tab a link opened covers the game, then goes: the game is in sight again
    // but silent until the player is back in it.
    EXPECT_TRUE(rig.engine->open_url(kMail));
    rig.engine->set_hidden(true);
    rig.engine->set_hidden(false);
    EXPECT_EQ(*rig.pauses, (Pauses{true, false, true})) << "shown again, the link still plays";
    rig.tap();
    EXPECT_EQ(*rig.pauses, (Pauses{true, false, true, false}));

    // Back from a link while still hidden: the sound waits for the window.
    EXPECT_TRUE(rig.engine->open_url(kMail));
    rig.engine->set_hidden(true);
    rig.engine->resume_after_link();
    EXPECT_EQ(rig.pauses->back(), true) << "a hidden window began to sound";
    rig.engine->set_hidden(false);
    EXPECT_EQ(rig.pauses->back(), false);
}

}  // namespace
}  // namespace pk
