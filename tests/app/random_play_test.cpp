// A seeded stream of random presses, drags, releases, waits, window shapes, scene loads and
// restarts over every scene under the assets, on the real SQLite store. No fault line may
// appear, nothing the game copies may stand within reach, and the number of won toys never
// goes down, not even across a restart.
// PK_RANDOM_EVENTS and PK_RANDOM_SEED set the length and the seed (scripts/random-play.sh
// runs millions of events).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/pointer.h"
#include "engine/reach.h"
#include "tests/game_run.h"

namespace {

namespace fs = std::filesystem;
using pk::testing::GameRun;

std::uint64_t env_number(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

std::vector<std::string> every_scene() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(PK_ASSETS_DIR) / "scenes"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Window shapes from an upright phone (9:16) to a wide monitor (21:9).
constexpr std::pair<int, int> kScreens[] = {{720, 1280}, {768, 1024},  {1024, 768},
                                            {1280, 800}, {1920, 1080}, {2520, 1080}};

class RandomPlayer {
public:
    RandomPlayer(std::uint64_t seed, fs::path folder) : random_(seed), folder_(std::move(folder)) {
        restart();
    }

    void restart() {
        pk::testing::GameRunOptions options;
        options.seed = random_();
        options.settings = pk::open_sqlite_settings(folder_, [](const std::string&) {});
        run_.restart(std::move(options));
        // Whatever the game copies is a template, and must be parked out of reach.
        run_.engine->world().on_copy = [this](const pk::SceneObject& source) {
            if (auto inside = pk::collider_within_reach(source);
                !inside.empty() && told_.insert(source.path()).second)
                reach_.push_back(run_.engine->active_scene() + " copies " + source.path() +
                                 ", whose collider " + inside + " lies within reach");
        };
        pk::app::before_first_scene(*run_.engine);
        EXPECT_TRUE(run_.engine->load_scene_now("IntroScene"));
    }

    // One event of the stream.
    void event() {
        pk::EngineHost& e = *run_.engine;
        // In thousandths: mostly presses and drags, now and then a pause, rarely a new window
        // shape, a scene loaded out of turn or a restart of the game.
        const int kind = pick(1000);
        if (kind < 350) {
            press(pick_point());
            e.pointer().release();
            run_.frame();
        } else if (kind < 650) {
            drag();
        } else if (kind < 700) {
            e.pointer().release();
            run_.frame();
        } else if (kind < 960) {
            run_.frames(1 + pick(90));
        } else if (kind < 990) {
            const auto [w, h] = kScreens[pick(static_cast<int>(std::size(kScreens)))];
            e.set_screen_size(w, h);
            run_.frame();
        } else if (kind < 997) {
            e.load_scene(scenes_[static_cast<std::size_t>(pick(static_cast<int>(scenes_.size())))]);
            run_.frames(2);
        } else {
            restart();
        }
    }

    // Fault lines met since the last call, but for the one that is expected: the map opens
    // a game whose scene is not among the assets yet, and the map goes on.
    std::vector<std::string> new_faults() {
        std::vector<std::string> out = std::exchange(reach_, {});
        for (auto& line : run_.engine->trace().take_lines()) {
            if (line.find("\"event\":\"fault\"") == std::string::npos) continue;
            const auto missing = line.find(".json:0: no such scene");
            const auto name = line.rfind("scenes/", missing);
            if (missing != std::string::npos && name != std::string::npos &&
                std::find(scenes_.begin(), scenes_.end(),
                          line.substr(name + 7, missing - name - 7)) == scenes_.end())
                continue;
            out.push_back(std::move(line));
        }
        return out;
    }

    int toys_won() {
        int n = 0;
        for (const auto& [key, value] : run_.engine->settings().store().all())
            if (key.rfind("RewardToyList_", 0) == 0 && value == 1) ++n;
        return n;
    }

    std::string where() const {
        return run_.engine->active_scene() + " at " + std::to_string(run_.engine->time());
    }

private:
    int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    // Half the presses land on something pressable, as a child aims; the rest anywhere.
    pk::Vec2 pick_point() {
        pk::EngineHost& e = *run_.engine;
        const pk::Vec2 screen = e.screen_size();
        if (pick(2) == 0) {
            pk::Camera* camera = e.find_main_camera();
            if (!camera) camera = e.drawing_camera();
            std::vector<pk::Vec2> targets;
            auto collect = [&](pk::SceneObject& o) {
                for (auto& c : o.components()) {
                    auto* col = dynamic_cast<pk::Collider*>(c.get());
                    if (!col || !col->enabled || !camera) continue;
                    const pk::Vec3 at = camera->world_to_screen(o.position());
                    if (at.x >= 0 && at.y >= 0 && at.x < screen.x && at.y < screen.y)
                        targets.push_back({at.x, at.y});
                }
            };
            e.world().visit(collect, true);
            if (!targets.empty())
                return targets[static_cast<std::size_t>(pick(static_cast<int>(targets.size())))];
        }
        return {static_cast<float>(pick(static_cast<int>(screen.x))),
                static_cast<float>(pick(static_cast<int>(screen.y)))};
    }

    void press(pk::Vec2 at) {
        run_.engine->pointer().press(at);
        run_.frame();
    }

    void drag() {
        pk::Vec2 at = pick_point();
        const pk::Vec2 to = pick_point();
        press(at);
        const int steps = 2 + pick(20);
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            run_.engine->pointer().move({at.x + (to.x - at.x) * f, at.y + (to.y - at.y) * f});
            run_.frame();
        }
        if (pick(4) != 0) {
            run_.engine->pointer().release();
            run_.frame();
        }
    }

    std::mt19937_64 random_;
    fs::path folder_;
    GameRun run_;
    std::vector<std::string> scenes_ = every_scene();
    std::vector<std::string> reach_;  // templates copied from within reach, not yet reported
    std::set<std::string> told_;
};

TEST(RandomPlay, NoFaultAndNoToyLostOverEveryScene) {
    const std::uint64_t seed = env_number("PK_RANDOM_SEED", 1);
    const std::uint64_t events = env_number("PK_RANDOM_EVENTS", 20000);
    std::string pattern = (fs::temp_directory_path() / "pk-random-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    {
        RandomPlayer player(seed, folder);
        int won = player.toys_won();
        int faults = 0;
        std::uint64_t played = 0;
        for (std::uint64_t i = 0; i < events && faults < 10; ++i, ++played) {
            player.event();
            for (const auto& line : player.new_faults()) {
                ADD_FAILURE() << "event " << i << " (seed " << seed << ", " << player.where()
                              << "): " << line;
                ++faults;
            }
            const int now = player.toys_won();
            ASSERT_GE(now, won) << "a won toy was lost at event " << i << " (seed " << seed << ")";
            won = now;
        }
        std::printf("random play: %llu events, seed %llu, %d toys won\n",
                    static_cast<unsigned long long>(played), static_cast<unsigned long long>(seed),
                    won);
    }
    fs::remove_all(folder);
}

}  // namespace
