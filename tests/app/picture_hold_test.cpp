// What the window's picture cache holds as the real game goes from scene to scene, played in
// a window on Xvfb as a child would: once the map is shown nothing of the intro's pictures is
// held; a game's pictures made ready while its button's launch plays are held until the game
// is shown, which then rasterises almost nothing; and made ready for a scene that does not come,
// they go at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "app/game_engine.h"
#include "app/gl_window_suite.h"
#include "app/headless_driver.h"
#include "app/sdl/game_window.h"
#include "engine_fixture.h"

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

class PictureHold : public pk::testing::GlWindowSuite {
protected:
    void SetUp() override {
        open_gl_window(kWidth, kHeight);
        if (IsSkipped() || HasFatalFailure()) return;
        dir_ = pk::testing::make_temp_dir("picture-hold");
        options_.data_dir = (dir_ / "data").string();
        options_.seed = 7;
        engine_ = pk::app::make_game_engine(options_, nullptr, nullptr, kWidth, kHeight);
        ASSERT_TRUE(pk::app::start_game(*engine_, options_));
        game_ = std::make_unique<pk::sdl::GameWindow>(*window_, *engine_, options_,
                                                      [](const std::string&) {});
    }
    void TearDown() override {
        game_.reset();
        engine_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    void play(const std::string& script) {
        std::istringstream in(script);
        game_->play_script(pk::app::parse_script(in));
    }
    Names held() const {
        const auto v = game_->pictures().pictures_held();
        return {v.begin(), v.end()};
    }
    // Every picture the scene on screen may draw: its items' and its masks'.
    Names drawn_by_scene() const {
        Names out;
        const pk::DrawList& list = engine_->draw_list();
        for (const pk::DrawItem& item : list.items)
            if (item.picture) out.insert(*item.picture);
        for (const pk::MaskShape& shape : list.mask_shapes)
            if (shape.picture) out.insert(*shape.picture);
        return out;
    }
    static Names minus(const Names& a, const Names& b) {
        Names out;
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
        return out;
    }
    static std::string list(const Names& names) {
        std::string out;
        for (const std::string& n : names) out += n + " ";
        return out;
    }

    static constexpr int kWidth = 1024, kHeight = 640;
    fs::path dir_;
    pk::app::Options options_;
    std::unique_ptr<pk::EngineHost> engine_;
    std::unique_ptr<pk::sdl::GameWindow> game_;
};

TEST_F(PictureHold, OnceTheMapIsShownNothingOfTheIntroIsHeld) {
    play("wait 5\n");
    ASSERT_EQ(engine_->active_scene(), "IntroScene");
    const Names intro = held();
    play("wait 3.5\n");
    ASSERT_EQ(engine_->active_scene(), "MainScene");
    const Names map = drawn_by_scene();
    ASSERT_FALSE(minus(intro, map).empty())
        << "the intro draws nothing the map does not: " << list(intro);
    EXPECT_EQ(list(minus(held(), map)), "") << "held, and not drawn by the map";
}

TEST_F(PictureHold, AGamesPicturesMadeReadyStayUntilItIsShownAndItRastersAlmostNothing) {
    play("wait 8.5\n");
    ASSERT_EQ(engine_->active_scene(), "MainScene");
    const Names map = drawn_by_scene();
    play("tap Game_1\n");
    Names ready;  // the game's pictures held so far
    std::uint64_t pixels = 0;
    for (int frame = 0; frame < 600 && engine_->active_scene() == "MainScene"; ++frame) {
        pixels = game_->pictures().rasterised_pixels();
        play("wait 0.0167\n");
        if (engine_->active_scene() != "MainScene") break;
        const Names now = minus(held(), map);
        ASSERT_EQ(list(minus(ready, now)), "") << "let go of before the game came, frame " << frame;
        ready = now;
    }
    ASSERT_EQ(engine_->active_scene(), "Game_1_Scene");
    EXPECT_GT(ready.size(), 3u) << "so few of the game's pictures made ready: " << list(ready);
    // Its first frame, once its scripts have started, makes only what they changed.
    play("wait 0.0167\n");
    EXPECT_LT(game_->pictures().rasterised_pixels() - pixels, std::uint64_t{kWidth} * kHeight / 20);
    EXPECT_EQ(list(minus(held(), drawn_by_scene())), "") << "held, and not drawn by the game";
}

TEST_F(PictureHold, PicturesMadeReadyForASceneThatDoesNotComeGoAtOnce) {
    play("wait 8.5\n");
    ASSERT_EQ(engine_->active_scene(), "MainScene");
    const Names map = drawn_by_scene();
    // As a button would say it: Game 2 comes in half a second; then it is called off.
    engine_->expect_scene("Game_2_Scene", 0.5);
    play("wait 1\n");
    ASSERT_FALSE(minus(held(), map).empty()) << "nothing of Game 2 was made ready";
    Names map_held;
    const Names before = held();
    std::set_intersection(before.begin(), before.end(), map.begin(), map.end(),
                          std::inserter(map_held, map_held.end()));
    engine_->expect_scene("");
    play("wait 0.05\n");
    EXPECT_EQ(engine_->active_scene(), "MainScene");
    EXPECT_EQ(list(minus(map_held, held())), "") << "the map lost pictures it draws";
    EXPECT_EQ(list(minus(held(), map)), "") << "still held for Game 2";
}

}  // namespace
