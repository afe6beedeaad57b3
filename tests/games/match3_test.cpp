// The match-three template on its two real scenes: Game 14 (one picture for every moving
// shape, twins that keep their own) and Game 16 (twins that show the moving pictures and light
// up). Pictures and places are dealt at the start, a drop is judged by trigger contact, a
// piece flies home at every release, and the last pair ends the round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine_fixture.h"
#include "games/other/match3_template/match3_main_script.h"
#include "games/shape_game_fixture.h"
#include "progress/played_script.h"

namespace {

using pk::shell::General;
using pk::testing::ShapeGame;

// One scene together with what its flags should lead to. The flags here are the test's
// expectation; they change nothing in the game, so they must agree with the scene or with the
// replaced fields.
struct Layout {
    const char* scene;
    int reward;  // the scene's reward number
    int pairs;
    bool same_picture;    // AllwaysShowSameObject
    bool twins_light_up;  // MatchImageStaticObjectWithMoving
    // The main script's fields in place of the scene's, for the flags no real scene has and
    // for the fields' defaults; the scene as it stands when null.
    const char* fields = nullptr;
    // Tells apart layouts that use the same scene, since test names within a suite must be unique.
    const char* label = nullptr;
};

// The result becomes part of a test name, so labels and scene names may hold only letters, digits
// and underscores.
std::string name(const Layout& l) {
    return l.label ? l.label : l.scene;
}

// GoogleTest finds this by argument lookup and prints the name in failures instead of the raw
// bytes of the struct.
void PrintTo(const Layout& l, std::ostream* os) {
    *os << name(l);
}

const Layout kGame14{"Game_14_Scene", 14, 4, true, false};
const Layout kGame16{"Game_16_Scene", 16, 3, false, true};
// One picture for every piece and twins that light up: the twins keep their own pictures.
const Layout kSameAndLightUp{"Game_14_Scene",
                             14,
                             4,
                             true,
                             true,
                             R"("TotalItems": 4, "ListOfObjects": ["bubble_blue", "bubble_pink",
                                "bubble_mint", "bubble_lilac"], "AllwaysShowSameObject": true,
                                "SpriteFolderObjects": "twins",
                                "MatchImageStaticObjectWithMoving": true)",
                             "SameAndLightUp"};
// A picture of its own for every piece and twins that keep theirs.
const Layout kOwnPictures{"Game_16_Scene",
                          16,
                          3,
                          false,
                          false,
                          R"("ListOfObjects": ["cat", "dog", "rabbit", "pig"],
                             "AllwaysShowSameObject": false, "SpriteFolderObjects": "animals",
                             "MatchImageStaticObjectWithMoving": false)",
                          "OwnPictures"};
// Nothing but the pictures: three pairs, one shape for every piece, twins as laid out.
const Layout kDefaults{"Game_16_Scene",
                       16,
                       3,
                       true,
                       false,
                       R"("ListOfObjects": ["shape_star", "shape_circle", "shape_triangle"])",
                       "Defaults"};

// A game of the layout's scene, with its main script's fields replaced where it says so.
void open_layout(ShapeGame& g, const Layout& l, std::uint64_t seed) {
    // Without replacement fields the game stays as the caller built it, and the seed argument is
    // not used. The caller must have seeded the game itself.
    if (!l.fields) return;
    const std::filesystem::path dir = pk::testing::make_temp_dir("match3");
    std::ifstream in(std::string(PK_ASSETS_DIR) + "/scenes/" + l.scene + ".json");
    std::stringstream text;
    text << in.rdbuf();
    std::string scene = text.str();
    // The search is for this exact text, spacing included, and the first closing brace after it is
    // taken as the end of the component. That holds only while the main script's fields contain no
    // nested object.
    const std::string head = R"({"type": "Match3_Main_Script")";
    const auto from = scene.find(head);
    const auto to = scene.find('}', from);
    // Stops the test here, since going on would play the scene with its own fields and judge it by
    // the wrong expectations.
    if (from == std::string::npos || to == std::string::npos)
        throw std::runtime_error("no main script in " + std::string(l.scene));
    // All the old fields go, they are not merged with the new ones, so whatever the layout leaves
    // out falls back to the component's default. The closing brace at `to` stays in place.
    scene.replace(from, to - from, head + ", " + l.fields);
    // The edited scene keeps its relative path under scenes/, so it is loaded by the same name as
    // the real one.
    pk::testing::write_file(dir / "scenes" / (std::string(l.scene) + ".json"), scene);
    pk::testing::GameRunOptions options;
    // The restart takes its own options, so the seed has to be handed over again or the deal would
    // not follow it.
    options.seed = seed;
    options.front_roots = {dir};
    // Everything set on the game before this belongs to the run being replaced, so callers change
    // settings and load scenes only afterwards.
    g.restart(std::move(options));
}

// Numbers start at 1, and moving shape i belongs to static shape i wherever the shuffle puts the
// two.
std::string moving(int i) {
    return "moving_shape_" + std::to_string(i);
}
std::string twin(int i) {
    return "static_shape_" + std::to_string(i);
}

// Returns a reference into the sprite, good only while that object and its game live.
const std::string& picture(ShapeGame& g, const std::string& object) {
    return g.object(object).get<pk::Sprite>().picture;
}

// The laid-out places of one row: the scene as built, before its first frame starts the set-up.
std::vector<pk::Vec3> laid_out_places(const Layout& l, const std::string& prefix) {
    // A game of its own, so reading the places does not disturb the round under test.
    ShapeGame g;
    open_layout(g, l, 1);
    // Not an ASSERT, because those can only be used in functions that return void.
    EXPECT_TRUE(g.engine->load_scene_now(l.scene));
    std::vector<pk::Vec3> out;
    // The place of shape i ends up at index i - 1.
    for (int i = 1; i <= l.pairs; ++i)
        out.push_back(g.object(prefix + std::to_string(i)).local_position());
    return out;
}

// A round in play: the scene loaded with a seed and run until every piece has grown in.
class Round {
public:
    Round(const Layout& l, std::uint64_t seed = 1, int played = 1, bool won_before = false)
        : g(seed) {
        // This must come first: it may restart the game, and the earlier win set below would be
        // lost with the old run.
        open_layout(g, l, seed);
        if (won_before)
            g.engine->settings().set_int("RewardToyList_" + std::to_string(l.reward), 1);
        // The counter is static and keeps its value from one test to the next, so every round sets
        // it before the scene loads.
        General::Played = played;
        g.load(l.scene);
        // Pieces start to grow 0.3 s apart, and 0.6 s is left for the last to finish. With four
        // pairs that is 1.2 + 0.6 = 1.8 s, which is also past the last pop at 1.6 s.
        g.run_until(0.3 * l.pairs + 0.6);
    }
    // Worked out anew at each call, so it gives the place where the object is now, even after a
    // drag.
    pk::Vec2 at(const std::string& object) { return g.screen_of(g.object(object)); }
    // Presses moving shape i at its centre, takes it onto `target` and holds it there.
    void hold_over(int i, const std::string& target) {
        // The press gets a frame of its own before the finger moves, so that the piece is picked
        // up where it lies. Four more frames let the contact with the target be noticed. The
        // finger stays down: the caller decides when to release.
        g.press(at(moving(i)));
        g.frame();
        g.move(at(target));
        g.frames(4);
    }
    int count() {
        return g.object("_GameMainController")
            .get<pk::games::Match3_Main_Script>()
            .Current_Object_Hit_Count;
    }
    int chimes() {
        int n = 0;
        for (const auto& s : g.sounds_started()) n += s.clip == "sounds/fx_magic_1";
        return n;
    }

    ShapeGame g;
};

class Match3Test : public ::testing::TestWithParam<Layout> {};

TEST_P(Match3Test, PicturesAreDealtFromTheShuffledListAsTheFlagsSay) {
    const Layout& l = GetParam();
    std::set<std::string> firsts;
    // A fixed set of seeds, so that a failure can be repeated with the seed it names.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Round r(l, seed);
        ShapeGame& g = r.g;
        const auto& main = g.object("_GameMainController").get<pk::games::Match3_Main_Script>();
        std::set<std::string> dealt;
        for (int i = 1; i <= l.pairs; ++i) {
            const std::string& pic = picture(g, moving(i));
            // Fatal, because the next line cuts the folder and its slash off the front:
            // "animals/cat" becomes "cat", the form in which the list holds it.
            ASSERT_EQ(pic.rfind(main.SpriteFolderObjects + "/", 0), 0u) << pic;
            const std::string bare = pic.substr(main.SpriteFolderObjects.size() + 1);
            EXPECT_NE(std::find(main.ListOfObjects.begin(), main.ListOfObjects.end(), bare),
                      main.ListOfObjects.end())
                << pic;
            dealt.insert(pic);
            // Children named "moving_..." show the piece's picture; other children keep theirs.
            for (pk::SceneObject* child : g.object(moving(i)).children()) {
                const bool follows = child->name().rfind("moving_", 0) == 0;
                // Checks both ways: a "moving_" child must show the dealt picture, and any other
                // child must not.
                EXPECT_EQ(child->get<pk::Sprite>().picture == pic, follows)
                    << moving(i) << "/" << child->name();
            }
            const std::string& twin_pic =
                g.object(twin(i)).child("static_image")->get<pk::Sprite>().picture;
            // Lighting up alone is not enough: with one picture for all pieces, matching twins
            // would all look alike, so the twins are expected to keep the scene's pictures.
            if (l.twins_light_up && !l.same_picture)
                EXPECT_EQ(twin_pic, pic) << "twin " << i;
            else
                EXPECT_EQ(twin_pic.rfind(main.SpriteFolderObjects, 0), std::string::npos)
                    << "the scene's own picture";
        }
        // A set drops repeats, so its size counts distinct pictures: 1 when all pieces share one,
        // otherwise one for each pair, which also shows that no picture is dealt twice.
        EXPECT_EQ(dealt.size(), l.same_picture ? 1u : static_cast<std::size_t>(l.pairs))
            << "seed " << seed;
        firsts.insert(picture(g, moving(1)));
        EXPECT_EQ(g.fault_text(), "");
    }
    // A deal that ignored the seed would leave a single picture here after twelve rounds.
    EXPECT_GT(firsts.size(), 2u) << "the picture of the first piece is drawn anew each round";
}

TEST_P(Match3Test, BothRowsAreShuffledIndependentlyAndEachPieceFliesHomeToItsNewPlace) {
    const Layout& l = GetParam();
    const std::vector<pk::Vec3> moving_places = laid_out_places(l, "moving_shape_");
    const std::vector<pk::Vec3> twin_places = laid_out_places(l, "static_shape_");
    bool scattered = false, moved = false;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Round r(l, seed);
        std::vector<int> moving_order, twin_order;
        for (int i = 1; i <= l.pairs; ++i) {
            // Places are compared exactly, since the shuffle should hand out the laid-out
            // positions unchanged. A position that is not found gives the size of the list, which
            // the check below refuses.
            auto index_in = [](const std::vector<pk::Vec3>& places, pk::Vec3 p) {
                return static_cast<int>(std::find(places.begin(), places.end(), p) -
                                        places.begin());
            };
            moving_order.push_back(index_in(moving_places, r.g.object(moving(i)).local_position()));
            twin_order.push_back(index_in(twin_places, r.g.object(twin(i)).local_position()));
        }
        // Sorted, each row must read 0, 1, 2 and so on: an order of 2, 0, 3, 1 passes, while a
        // place used twice or a strange one fails.
        for (const auto* order : {&moving_order, &twin_order}) {
            std::vector<int> sorted = *order;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < l.pairs; ++i)
                ASSERT_EQ(sorted[i], i) << "seed " << seed << ": the places are the laid-out ones";
        }
        // If both rows were shuffled by the same order, piece i would face its own twin in every
        // round and this would never become true.
        scattered |= moving_order != twin_order;
        // A piece let go away from any twin flies back to its shuffled place, not its laid-out one.
        for (int i = 1; i <= l.pairs; ++i) {
            const pk::Vec3 home = r.g.object(moving(i)).local_position();
            // A piece dealt back to its laid-out place cannot show which of the two places it
            // flies to, so another one is tried.
            if (home == moving_places[static_cast<std::size_t>(i - 1)]) continue;
            moved = true;
            r.hold_over(i, "nav_back");
            // Makes sure that the piece really left its place, or the return checked below would
            // prove nothing.
            EXPECT_GT(distance_xy(r.g.object(moving(i)).local_position(), home), 100);
            r.g.release();
            r.g.run_until(r.g.scene_time() + 0.85);
            EXPECT_LT(distance_xy(r.g.object(moving(i)).local_position(), home), 1e-3)
                << "seed " << seed;
            // One displaced piece for each seed is enough.
            break;
        }
    }
    EXPECT_TRUE(scattered) << "the pairs end up scattered in some rounds";
    // Guards the loop above: had no piece ever been displaced, the flight home would have gone
    // untested.
    EXPECT_TRUE(moved);
}

TEST_P(Match3Test, PiecesGrowInAtThreeTenthsAndPopAtFourTenthsOfASecondOneAfterAnother) {
    const Layout& l = GetParam();
    ShapeGame g;
    open_layout(g, l, 1);
    General::Played = 1;
    g.load(l.scene);
    // The first frame runs the set-up that hides the pieces; before it they still have their
    // laid-out size.
    g.frame();
    for (int i = 1; i <= l.pairs; ++i)
        EXPECT_EQ(g.object(moving(i)).local_scale().x, 0.0f) << "piece " << i << " starts unseen";
    for (int i = 1; i <= l.pairs; ++i) {
        // Looks one frame before the piece is due and again two frames later. For piece 2, due at
        // 0.6 s, that is about 0.583 s, still at scale 0, and about 0.617 s, already growing.
        g.run_until(0.3 * i - 1.0 / 60);
        EXPECT_EQ(g.object(moving(i)).local_scale().x, 0.0f)
            << "piece " << i << " at " << g.scene_time();
        g.frames(2);
        EXPECT_GT(g.object(moving(i)).local_scale().x, 0.0f)
            << "piece " << i << " at " << g.scene_time();
    }
    g.run_until(0.3 * l.pairs + 0.6);
    for (int i = 1; i <= l.pairs; ++i) EXPECT_FLOAT_EQ(g.object(moving(i)).local_scale().x, 30.0f);
    std::vector<double> pops;
    for (const auto& s : g.sounds_started())
        if (s.clip == "sounds/fx_pop_3") pops.push_back(s.scene_time);
    // Fatal, because the loop below reads one pop time for each pair.
    ASSERT_EQ(pops.size(), static_cast<std::size_t>(l.pairs));
    // The pops keep a slower beat than the growth: 0.4, 0.8 and 1.2 s against 0.3, 0.6 and 0.9 s,
    // so each sound comes a little later after its piece.
    for (int i = 0; i < l.pairs; ++i)
        EXPECT_NEAR(pops[static_cast<std::size_t>(i)], 0.4 * (i + 1), 1e-3);
}

TEST_P(Match3Test, AWrongTwinIsRefusedAndThePieceGlidesHome) {
    const Layout& l = GetParam();
    Round r(l);
    // Read after the shuffle, so this is the dealt place and the one the piece must return to.
    const pk::Vec3 home = r.g.object(moving(1)).local_position();
    r.hold_over(1, twin(2));
    // The count, the chime and the star effect go with a match, so none of them may appear at the
    // wrong twin.
    EXPECT_EQ(r.count(), 0);
    EXPECT_EQ(r.chimes(), 0);
    EXPECT_FALSE(r.g.exists("PrefabStarFx"));
    // Still held and still following: the finger takes it on.
    r.g.move(r.at("nav_back"));
    r.g.frame();
    // Had the wrong twin caught the piece, it would still lie on that twin instead of under the
    // finger.
    EXPECT_GT(
        distance_xy(r.g.object(moving(1)).local_position(), r.g.object(twin(2)).local_position()),
        100);
    r.g.release();
    // The flight has ended by 0.85 s; the other tests of the way home wait as long.
    r.g.run_until(r.g.scene_time() + 0.85);
    EXPECT_LT(distance_xy(r.g.object(moving(1)).local_position(), home), 1e-3);
    EXPECT_FLOAT_EQ(r.g.object(moving(1)).local_scale().x, 30.0f);
    // The piece still pairs with its own twin afterwards.
    r.hold_over(1, twin(1));
    EXPECT_EQ(r.count(), 1);
}

TEST_P(Match3Test, ARightTwinMatchesWhileHeldAndTheTwinPopsAndLightsUpAsTheSceneSays) {
    const Layout& l = GetParam();
    Round r(l);
    ShapeGame& g = r.g;
    pk::SceneObject& piece = g.object(moving(2));
    pk::SceneObject& target = g.object(twin(2));
    // Colour and scale are copied before the drag, because the match changes them on the same
    // objects.
    const pk::Colour first_child = target.child(0)->get<pk::Sprite>().colour;
    const pk::Vec3 twin_scale = target.local_scale();
    r.hold_over(2, twin(2));
    // The finger has not been released yet, so the match comes from the contact alone.
    EXPECT_EQ(r.count(), 1);
    EXPECT_EQ(r.chimes(), 1);
    ASSERT_TRUE(g.exists("PrefabStarFx"));
    EXPECT_LT(distance_xy(g.object("PrefabStarFx").local_position(), target.local_position()), 90);
    EXPECT_LT(target.local_scale().x, twin_scale.x) << "the twin pops from 30 back to its size";
    // A twin that lights up turns its first child white; any other leaves the colour as it was.
    EXPECT_EQ(target.child(0)->get<pk::Sprite>().colour,
              l.twins_light_up ? (pk::Colour{1, 1, 1, 1}) : first_child);
    // Matched, it no longer follows the finger, and it shrinks away.
    const pk::Vec3 held_at = piece.local_position();
    g.move(r.at("nav_back"));
    g.frames(3);
    // Compared exactly: even a small step after the finger would mean that the drag was not cut
    // off.
    EXPECT_EQ(piece.local_position(), held_at);
    g.run_until(g.scene_time() + 0.5);
    EXPECT_FLOAT_EQ(piece.local_scale().x, 0.0f);
    // The pop must end at exactly the scale it started from, or the twin would be left at another
    // size.
    EXPECT_EQ(target.local_scale(), twin_scale);
    EXPECT_EQ(r.count(), 1) << "a matched piece never counts again";
    EXPECT_EQ(g.fault_text(), "");
}

// A matched piece is sent home at release like any other: let go early, it is seen shrinking
// on the way; let go late, it travels at scale 0.
class ReleaseAfterMatchTest : public ::testing::TestWithParam<std::tuple<Layout, double>> {};

// The hold time is how long the finger stays down after the match: 0 s lets go while the piece is
// shrinking, 1 s after it has gone.
TEST_P(ReleaseAfterMatchTest, AMatchedPieceIsStillSentHome) {
    const auto& [l, hold] = GetParam();
    Round r(l);
    pk::SceneObject& piece = r.g.object(moving(1));
    const pk::Vec3 home = piece.local_position();
    r.hold_over(1, twin(1));
    ASSERT_EQ(r.count(), 1);
    const pk::Vec3 matched_at = piece.local_position();
    r.g.run_until(r.g.scene_time() + hold);
    r.g.release();
    r.g.frames(3);
    // The shrink eases out past 0 and back, so its size is read without its sign.
    const float size = std::abs(piece.local_scale().x);
    // In the early case only a few frames have passed since the match, so the size must lie
    // strictly between gone and the full 30.
    if (hold < 0.5) {
        EXPECT_GT(size, 1.0f);
        EXPECT_LT(size, 29.0f);
    } else {
        EXPECT_EQ(size, 0.0f);
    }
    // About 0.4 s after the release the piece must have left the twin but may still be flying.
    // Another 0.5 s brings it past the end of the flight.
    r.g.run_until(r.g.scene_time() + 0.35);
    EXPECT_GT(distance_xy(piece.local_position(), matched_at), 20) << "on its way home";
    r.g.run_until(r.g.scene_time() + 0.5);
    EXPECT_LT(distance_xy(piece.local_position(), home), 1e-3);
    EXPECT_EQ(piece.local_scale().x, 0.0f);
    // The flight home may cross other shapes, and none of that may count as another pair.
    EXPECT_EQ(r.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Match3, ReleaseAfterMatchTest,
                         ::testing::Combine(::testing::Values(kGame14, kGame16),
                                            ::testing::Values(0.0, 1.0)),
                         [](const auto& info) {
                             // The two hold times, 0 and 1 s, fall on either side of 0.3, which
                             // gives each its own test name.
                             return name(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) < 0.3 ? "_Early" : "_Late");
                         });

// The state before a round and what the last pair should make of it: the counter afterwards, and
// whether the reward panel with its star opens.
struct RoundEnd {
    int played_before;
    bool won_before;
    int played_after;
    bool panel;
};

class RoundEndTest : public ::testing::TestWithParam<std::tuple<Layout, RoundEnd>> {};

TEST_P(RoundEndTest, TheLastPairEndsTheRound) {
    const auto& [l, e] = GetParam();
    Round r(l, 1, e.played_before, e.won_before);
    ShapeGame& g = r.g;
    // The panel is looked for before each pair, so a round that ended one pair too soon would be
    // caught.
    for (int i = 1; i <= l.pairs; ++i) {
        EXPECT_FALSE(g.exists("PrefabReward")) << "before pair " << i;
        r.hold_over(i, twin(i));
        // Each piece is let go before the next is pressed, since there is only one finger. The two
        // frames let the match and the release take effect.
        g.release();
        g.frames(2);
    }
    EXPECT_EQ(General::Played, e.played_after);
    EXPECT_EQ(g.exists("PrefabReward"), e.panel);
    if (e.panel) {
        // The star must name the scene just played, because that is the scene its tap loads.
        pk::SceneObject& star = *g.object("PrefabReward").child("nav_menu/RewardStarNav_ok");
        EXPECT_EQ(star.get<pk::progress::Prefab_RewardStars_Script>().SceneLoad, l.scene);
        // Gives the panel a second to come in before the star's place is read and tapped.
        g.run_until(g.scene_time() + 1.0);
        g.tap(g.screen_of(star));
        g.frames(2);
        EXPECT_EQ(g.engine->active_scene(), l.scene);
        // The scene's name is the same before and after the tap, so only the clock starting again
        // near 0 proves that it was loaded anew.
        EXPECT_LT(g.scene_time(), 0.1) << "the star replays the game";
    } else {
        // With no panel the toy has been won: its setting is stored at once, and the play room
        // follows by itself within 5.1 s.
        EXPECT_EQ(g.engine->settings().get_int("RewardToyList_" + std::to_string(l.reward), 0), 1);
        g.run_until(g.scene_time() + 5.1);
        EXPECT_EQ(g.engine->active_scene(), "PlayRoom_Scene");
    }
    EXPECT_EQ(g.fault_text(), "");
}

// The rows step through the counter: from 0 to 1 and from 2 to 3 the panel opens, and from 3 to 4
// the toy is won. When the toy was already won, the counter stays at 3 and the panel opens again.
INSTANTIATE_TEST_SUITE_P(
    Match3, RoundEndTest,
    ::testing::Combine(::testing::Values(kGame14, kGame16),
                       ::testing::Values(RoundEnd{0, false, 1, true}, RoundEnd{2, false, 3, true},
                                         RoundEnd{3, false, 4, false}, RoundEnd{3, true, 3, true})),
    [](const auto& info) {
        const RoundEnd& e = std::get<1>(info.param);
        // Two rows start from a count of 3, so the "_WonBefore" ending is needed to keep their
        // names apart.
        return name(std::get<0>(info.param)) + "_Played" + std::to_string(e.played_before) +
               (e.won_before ? "_WonBefore" : "");
    });

INSTANTIATE_TEST_SUITE_P(Match3, Match3Test, ::testing::Values(kGame14, kGame16),
                         [](const auto& info) { return name(info.param); });

// Every combination of the two flags, and the fields' defaults: which pictures the pieces and
// their twins show, and whether a twin lights up at its match.
class FlagsTest : public ::testing::TestWithParam<Layout> {};

TEST_P(FlagsTest, PicturesAndLightsFollowTheFlags) {
    const Layout& l = GetParam();
    std::vector<std::string> twins_laid_out;
    {
        // The twins' pictures are read in a separate game before any frame has run, because the
        // set-up may replace them. The block ends that game before the round starts.
        ShapeGame g;
        open_layout(g, l, 1);
        ASSERT_TRUE(g.engine->load_scene_now(l.scene));
        for (int i = 1; i <= l.pairs; ++i)
            twins_laid_out.push_back(
                g.object(twin(i)).child("static_image")->get<pk::Sprite>().picture);
    }
    Round r(l);
    ShapeGame& g = r.g;
    const auto& main = g.object("_GameMainController").get<pk::games::Match3_Main_Script>();
    // Two of the layouts leave TotalItems out, so for them this also checks that its default is 3.
    EXPECT_EQ(main.TotalItems, l.pairs);
    std::set<std::string> dealt;
    for (int i = 1; i <= l.pairs; ++i) {
        const std::string& pic = picture(g, moving(i));
        EXPECT_EQ(pic.rfind(main.SpriteFolderObjects + "/", 0), 0u) << pic;
        dealt.insert(pic);
        const std::string& twin_pic =
            g.object(twin(i)).child("static_image")->get<pk::Sprite>().picture;
        // Only lighting up together with a picture for each piece changes the twins. With both
        // flags set, as in kSameAndLightUp, twin i must still show what was read at index i - 1.
        EXPECT_EQ(twin_pic, l.twins_light_up && !l.same_picture
                                ? pic
                                : twins_laid_out[static_cast<std::size_t>(i - 1)])
            << "twin " << i;
    }
    EXPECT_EQ(dealt.size(), l.same_picture ? 1u : static_cast<std::size_t>(l.pairs));
    pk::SceneObject& target = g.object(twin(1));
    // Copied before the match: this is the colour that a twin which does not light up must still
    // have afterwards.
    const pk::Colour before = target.child(0)->get<pk::Sprite>().colour;
    r.hold_over(1, twin(1));
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(target.child(0)->get<pk::Sprite>().colour,
              l.twins_light_up ? (pk::Colour{1, 1, 1, 1}) : before);
    EXPECT_EQ(g.fault_text(), "");
}

INSTANTIATE_TEST_SUITE_P(Match3, FlagsTest,
                         ::testing::Values(kGame14, kGame16, kSameAndLightUp, kOwnPictures,
                                           kDefaults),
                         [](const auto& info) { return name(info.param); });

}  // namespace
