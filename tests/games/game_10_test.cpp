// Game 10 on its real scene: the model pops in scoop by scoop, taps fill the child's cone
// bottom first, a copied ice cream is counted (its splashes under the reward panel), a wrong
// one lands and shakes its cone a moment before a new model, and a tap on a full cone does
// nothing.
#include <gtest/gtest.h>

#include "engine/particles.h"
#include "games/shape_game_fixture.h"
#include "progress/played_script.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;

constexpr double kFrame = 1.0 / 60.0;
const char* const kFlavours[] = {"red", "yellow", "green", "blue"};

std::string model(int n) {
    return n == 1   ? General::Game_10_Current_Color_1
           : n == 2 ? General::Game_10_Current_Color_2
                    : General::Game_10_Current_Color_3;
}

std::string other_than(const std::string& flavour) {
    return flavour == "red" ? "blue" : "red";
}

// The child is dereferenced unchecked, so the cone must exist and n must name one of its scoops.
pk::SceneObject& scoop(ShapeGame& g, const char* cone, int n) {
    return *g.object(cone).child("icecream_" + std::to_string(n));
}

// A round from the moment the model has popped in.
class IceCream : public ::testing::Test {
protected:
    explicit IceCream(std::uint64_t seed = 1) : g(seed) {}
    void start(int played) {
        General::Played = played;
        g.load("Game_10_Scene");
        g.run_until(1.5);
    }
    void tap_flavour(const std::string& flavour) {
        g.tap(g.screen_of(g.object("flavor_" + flavour)));
    }
    int loads() { return static_cast<int>(pk::testing::scenes_loaded(*g.engine).size()); }
    int splashes() {
        int n = 0;
        for (pk::SceneObject* c : g.object("Canvas").children())
            if (c->alive() && c->name() == "PrefabSplashFx" && c->position().y < 1000) ++n;
        return n;
    }
    ShapeGame g;
};

TEST(Game10, TheModelsScoopsPopInBottomFirstInColoursTheButtonsOffer) {
    // Several rounds, so that each flavour and repeats within a model come up.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        ShapeGame g(seed);
        General::Played = 1;
        g.load("Game_10_Scene");
        g.frame();
        EXPECT_EQ(General::Game_10_Current_Flavor, 0);
        EXPECT_TRUE(General::Game_10_Current_Correct_Flavors);
        for (int i = 1; i <= 3; ++i) {
            g.run_until(0.3 * i - kFrame);
            EXPECT_EQ(scoop(g, "original_icecream_cone", i).local_scale().x, 0.0f) << "scoop " << i;
            g.frames(2);
            EXPECT_GT(scoop(g, "original_icecream_cone", i).local_scale().x, 0.0f) << "scoop " << i;
        }
        g.run_until(1.5);
        for (int i = 1; i <= 3; ++i) {
            pk::SceneObject& s = scoop(g, "original_icecream_cone", i);
            EXPECT_EQ(s.local_scale().x, 1.0f);
            // A copied ice cream looks like its model: the button pours the model's colour.
            ASSERT_TRUE(g.exists("flavor_" + model(i))) << model(i);
            EXPECT_EQ(s.get<pk::Sprite>().colour,
                      g.object("flavor_" + model(i)).get<pk::Sprite>().colour)
                << model(i);
        }
        std::vector<double> pops;
        for (const auto& s : g.sounds_started())
            if (s.clip == "sounds/fx_pop_3") pops.push_back(s.scene_time);
        ASSERT_EQ(pops.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(pops[i], 0.3 * (i + 1), 1e-3);
        EXPECT_EQ(g.fault_text(), "");
    }
    // Orange is never asked for, so the scene offers no orange tub.
    ShapeGame g;
    g.load("Game_10_Scene");
    g.frame();
    EXPECT_FALSE(g.exists("flavor_orange"));
}

TEST_F(IceCream, EachTapFillsTheNextScoopAndTheCopiedIceCreamIsCounted) {
    start(1);
    for (int n = 1; n <= 3; ++n) {
        const std::string flavour = model(n);
        tap_flavour(flavour);
        EXPECT_EQ(General::Game_10_Current_Flavor, n);
        const pk::Colour poured = g.object("flavor_" + flavour).get<pk::Sprite>().colour;
        EXPECT_EQ(scoop(g, "temp_icecream_cone", n).get<pk::Sprite>().colour, poured);
        if (n < 3) {
            EXPECT_EQ(scoop(g, "temp_icecream_cone", n + 1).get<pk::Sprite>().colour.a, 0.35f)
                << "still empty";
            EXPECT_FALSE(g.exists("PrefabReward"));
        }
        EXPECT_EQ(splashes(), n);
    }
    // The splash is at the scoop it filled, in its colour.
    pk::SceneObject* splash = nullptr;
    for (pk::SceneObject* c : g.object("Canvas").children())
        if (c->alive() && c->name() == "PrefabSplashFx" && c->position().y < 1000) splash = c;
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->local_position(), scoop(g, "temp_icecream_cone", 3).position());
    EXPECT_EQ(splash->get<pk::Particles>().start_colour,
              g.object("flavor_" + model(3)).get<pk::Sprite>().colour);

    EXPECT_EQ(General::Played, 2);
    ASSERT_TRUE(g.exists("PrefabReward"));
    EXPECT_EQ(g.object("RewardStarNav_ok").get<pk::progress::Prefab_RewardStars_Script>().SceneLoad,
              "Game_10_Scene");
    // The splashes fly under the reward panel, not over it.
    g.frames(6);
    const auto& items = g.engine->draw_list().items;
    const pk::SceneObject& panel = g.object("PrefabReward");
    std::size_t first_of_panel = items.size(), last_splash = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const pk::SceneObject* o = g.engine->world().get(items[i].object);
        for (const pk::SceneObject* p = o; p; p = p->parent())
            if (p == &panel) first_of_panel = std::min(first_of_panel, i);
        if (o && o->name() == "PrefabSplashFx") last_splash = std::max(last_splash, i);
    }
    ASSERT_GT(last_splash, 0u) << "the splashes are in the air";
    EXPECT_LT(last_splash, first_of_panel);

    // A fourth tap, with the panel up, changes nothing.
    const int pops = static_cast<int>(g.sounds_started().size());
    const std::string other = other_than(model(3));
    tap_flavour(other);
    EXPECT_EQ(scoop(g, "temp_icecream_cone", 3).get<pk::Sprite>().colour,
              g.object("flavor_" + model(3)).get<pk::Sprite>().colour);
    EXPECT_EQ(splashes(), 3);
    EXPECT_EQ(General::Played, 2);
    EXPECT_EQ(loads(), 1);
    EXPECT_EQ(static_cast<int>(g.sounds_started().size()), pops) << "not even the tap's pop";
    EXPECT_EQ(g.fault_text(), "");
}

class WrongScoopTest : public IceCream, public ::testing::WithParamInterface<int> {};

TEST_P(WrongScoopTest, AWrongScoopLandsAndTheConeShakesBeforeANewModel) {
    const int wrong = GetParam();
    start(1);
    std::string third;
    for (int n = 1; n <= 3; ++n) {
        const std::string flavour = n == wrong ? other_than(model(n)) : model(n);
        tap_flavour(flavour);
        if (n < 3) {
            EXPECT_EQ(loads(), 1) << "the round waits for the third scoop";
            EXPECT_EQ(General::Game_10_Current_Correct_Flavors, n < wrong);
        }
        third = flavour;
    }
    // The "not quite" beat: the third scoop is there to see, the cone shakes, a tap does
    // nothing; the new model comes within a second.
    const double wrong_at = g.scene_time();
    const pk::Vec3 cone = g.object("temp_icecream_cone").position();
    g.run_until(wrong_at + 0.3);
    EXPECT_EQ(loads(), 1) << "not at once";
    EXPECT_EQ(scoop(g, "temp_icecream_cone", 3).get<pk::Sprite>().colour,
              g.object("flavor_" + third).get<pk::Sprite>().colour);
    EXPECT_NE(g.object("temp_icecream_cone").position().x, cone.x) << "the cone shakes";
    tap_flavour(model(1));
    EXPECT_EQ(splashes(), 3);
    while (loads() == 1 && g.scene_time() < wrong_at + 1.0) g.frame();
    g.frame();
    EXPECT_EQ(loads(), 2);
    EXPECT_EQ(g.engine->active_scene(), "Game_10_Scene");
    EXPECT_EQ(General::Played, 1);
    EXPECT_FALSE(g.exists("PrefabReward"));
    EXPECT_EQ(General::Game_10_Current_Flavor, 0);
    EXPECT_TRUE(General::Game_10_Current_Correct_Flavors);
}

INSTANTIATE_TEST_SUITE_P(Game10, WrongScoopTest, ::testing::Values(1, 2, 3), [](const auto& info) {
    return "WrongScoop" + std::to_string(info.param);
});

TEST_F(IceCream, TheFourthCopiedIceCreamWinsTheBall) {
    start(3);
    for (int n = 1; n <= 3; ++n) tap_flavour(model(n));
    EXPECT_EQ(General::Played, 4);
    // The winning round brings no panel to tap: the toy is stored at once and the play room opens
    // by itself within 5.1 s.
    EXPECT_FALSE(g.exists("PrefabReward"));
    EXPECT_EQ(g.engine->settings().get_int("RewardToyList_10", 0), 1);
    g.run_until(g.scene_time() + 5.1);
    EXPECT_EQ(g.engine->active_scene(), "PlayRoom_Scene");
}

}  // namespace
