// The real play room: won toys pop into colour in the order of their reward numbers with a
// ping each, the rest stay as laid out, the bear plays, and a toy opens its game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/animation_player.h"
#include "engine/pointer.h"
#include "engine/sprite.h"
#include "shell/game_catalogue.h"
#include "tests/progress/progress_support.h"

namespace pk::progress {
namespace {

using shell::General;
using namespace pk::progress::testing;

const Colour kNotWon{0.25f, 0.2f, 0.35f, 0.55f};

class PlayRoom : public ProgressTest {
protected:
    PlayRoom() : ProgressTest(/*stub_destinations=*/false) {}

    // Writes the won-state keys, opens the room and runs its first frame.
    void open(const std::map<int, int>& keys) {
        for (auto [n, value] : keys)
            engine->settings().set_int("RewardToyList_" + std::to_string(n), value);
        ASSERT_TRUE(engine->load_scene_now("PlayRoom_Scene")) << faults(*engine).back();
        ASSERT_TRUE(faults(*engine).empty()) << faults(*engine).front();
        numbers.clear();
        for (const shell::GameEntry& game : shell::game_catalogue(*engine))
            numbers.push_back(game.number);
        for (int n : numbers) laid_out_scale[n] = toy(n).local_scale();
    }

    SceneObject& toy(int n) { return *engine->find("reward_" + std::to_string(n)); }

    // The games' numbers, as the catalogue has them.
    std::vector<int> numbers;
    std::map<int, Vec3> laid_out_scale;
};

struct RoomRow {
    const char* what;
    std::map<int, int> keys;
    std::map<int, double> pops;  // toy -> game time its pop begins
    std::vector<double> pings;   // game times of the pings
};

TEST_F(PlayRoom, WonToysPopAndPingInTheOrderOfTheirNumbers) {
    const RoomRow rows[] = {
        {"no toy won", {}, {}, {}},
        {"toys 1 and 16 won, 5 holds another value, 0 has no toy",
         {{16, 1}, {1, 1}, {5, 2}, {7, 0}, {0, 1}},
         {{1, 0.05}, {16, 0.8}},
         {0.2, 1.7}},
    };
    for (const RoomRow& row : rows) {
        SCOPED_TRACE(row.what);
        fresh_run();
        open(row.keys);

        // Frame by frame: when does each toy's size first move off zero after it vanished?
        std::map<int, double> vanished, popped;
        for (double t = 0; t < 2.5; t += app::HeadlessDriver::kFrame) {
            driver->step_frames(1);
            for (int n : numbers) {
                const float s = toy(n).local_scale().x;
                if (s == 0 && !vanished.count(n)) vanished[n] = engine->time();
                if (s > 0 && vanished.count(n) && !popped.count(n)) popped[n] = engine->time();
            }
        }
        ASSERT_TRUE(General::RewardToyList.has_value());
        // Entry i for reward number i, entry 0 without a toy.
        std::vector<int> expected_list(
            static_cast<std::size_t>(*std::max_element(numbers.begin(), numbers.end()) + 1), 0);
        for (auto [n, value] : row.keys) expected_list[static_cast<std::size_t>(n)] = value;
        EXPECT_EQ(*General::RewardToyList, expected_list);

        for (int n : numbers) {
            SCOPED_TRACE("toy " + std::to_string(n));
            SceneObject& t = toy(n);
            const bool won = row.pops.count(n) > 0;
            if (won) {
                ASSERT_TRUE(popped.count(n));
                // It starts growing at its delay: not a frame earlier, at most a frame later.
                EXPECT_GE(popped[n], row.pops.at(n) - 1e-4);
                EXPECT_LE(popped[n], row.pops.at(n) + app::HeadlessDriver::kFrame + 1e-4);
                EXPECT_NEAR(vanished[n], 0.0, 1e-9) << "hidden from the first frame until it pops";
                EXPECT_EQ(t.get<Sprite>().colour, (Colour{1, 1, 1, 1}));
                EXPECT_FALSE(t.child("question")->active_self());
            } else {
                EXPECT_FALSE(vanished.count(n)) << "a toy not won is never touched";
                EXPECT_EQ(t.get<Sprite>().colour, kNotWon);
                EXPECT_TRUE(t.child("question")->active_self());
                EXPECT_EQ(t.find<SoundPlayer>(), nullptr);
            }
            EXPECT_EQ(t.local_scale(), laid_out_scale[n]) << "back at its laid-out size";
        }
        const auto pings = sounds_started(*engine, "sounds/fx_ping");
        EXPECT_EQ(pings.size(), row.pings.size());
        for (std::size_t i = 0; i < pings.size() && i < row.pings.size(); ++i)
            EXPECT_NEAR(pings[i].t, row.pings[i], 1e-4);
        EXPECT_TRUE(faults(*engine).empty()) << faults(*engine).front();
    }
}

TEST_F(PlayRoom, TheBearGreetsThenPlaysARandomStateAtFourSecondsAndEveryEightAfter) {
    open({});
    driver->step_frames(1);
    AnimationPlayer& bear = engine->find("Bear")->get<AnimationPlayer>();
    EXPECT_EQ(bear.current_state(), "character_playroom_start");

    const std::set<std::string> random_states{"character_happy", "character_dance",
                                              "character_laugh", "character_dance_2"};
    // Before each call the bear is back in its idle state; at the call it plays one of four.
    for (double call : {4.0, 12.0, 20.0}) {
        SCOPED_TRACE(call);
        run_until(*driver, *engine, call - app::HeadlessDriver::kFrame);
        EXPECT_EQ(bear.current_state(), "character_idle");
        run_until(*driver, *engine, call);
        EXPECT_TRUE(random_states.count(bear.current_state())) << bear.current_state();
    }
}

// Every toy, won or not, opens the game whose toy it is (toy n is Game n's reward).
TEST_F(PlayRoom, AToyPressResetsTheRoundsAndOpensItsGame) {
    for (int n = 1; n <= 19; ++n) {
        SCOPED_TRACE("toy " + std::to_string(n));
        fresh_run();
        open({{16, 1}});  // toy 16 won, the others not yet: each opens its game all the same
        General::Played = 3;
        driver->wait(1.0f);
        auto at = driver->screen_of("reward_" + std::to_string(n));
        ASSERT_TRUE(at.has_value());
        engine->pointer().press(*at);
        driver->step_frames(1);
        engine->pointer().release();
        EXPECT_EQ(General::Played, 0);
        driver->step_frames(1);
        EXPECT_EQ(engine->active_scene(), "Game_" + std::to_string(n) + "_Scene");
        // The game's counter starts from zero (a won toy's game shows its four stars lit).
        const Colour first_star = n == 16 ? Colour{1, 1, 1, 1} : Colour{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(engine->find("played_1")->get<Sprite>().colour, first_star);
    }
}

TEST_F(PlayRoom, EveryToyStandsOnScreenAndCanBePressedOnPhonesAndTablets) {
    for (auto [w, h] : {std::pair{1280, 800}, {1024, 768}, {2340, 1080}}) {
        fresh_run();
        engine->set_screen_size(w, h);
        open({});
        driver->step_frames(1);
        const Vec2 screen = engine->screen_size();
        for (int n : numbers) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " toy " + std::to_string(n));
            auto at = driver->screen_of("reward_" + std::to_string(n));
            ASSERT_TRUE(at.has_value());
            EXPECT_GT(at->x, 0);
            EXPECT_LT(at->x, screen.x);
            EXPECT_EQ(Pointer::hit_test(*engine, *at).get(), &toy(n));
        }
    }
}

}  // namespace
}  // namespace pk::progress
