// The cooking template played headless on the real soup and salad scenes, as a child plays
// it: a piece dragged from its column onto the meal pours, tips out or sprinkles; what the
// child sees (positions, colours, pops, masks) and what the game counts are read back. A few
// cases run the soup with its recipe changed (a colour that does not parse).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/animation_player.h"
#include "engine/collider.h"
#include "engine/layout_rect.h"
#include "engine/particles.h"
#include "engine_fixture.h"
#include "games/food/cooking_template/cooking_template_ingredient_script.h"
#include "games/food/cooking_template/cooking_template_main_script.h"
#include "games/shape_game_fixture.h"
#include "progress/played_script.h"

namespace {

namespace fs = std::filesystem;
using pk::Colour;
using pk::SceneObject;
using pk::Vec2;
using pk::Vec3;
using pk::games::Cooking_Template_Ingredient_Script;
using pk::games::Cooking_Template_Main_Script;
using pk::shell::General;

// Name of a draggable piece, which sits directly under Canvas. Groups and pieces count from 1, so
// piece(2, 1) is meal_ingredient_temp_2_1.
std::string piece(int group, int n) {
    return "meal_ingredient_temp_" + std::to_string(group) + "_" + std::to_string(n);
}
// Name of a slot, which is a child of Meal. It differs from a piece's name by the missing "temp",
// so a mix-up of the two helpers looks up another object.
std::string slot(int group, int n) {
    return "meal_ingredient_" + std::to_string(group) + "_" + std::to_string(n);
}

// The soup scene with its recipe changed by `edit`, standing in front of the real one.
class SoupVariant {
public:
    // Reads the real soup scene, lets `edit` change the recipe array in place, and writes the
    // whole scene under the same relative path in the temporary root. The array counts from 0, so
    // recipe[0] is group 1.
    explicit SoupVariant(const std::function<void(nlohmann::json& recipe)>& edit) {
        nlohmann::json scene;
        std::ifstream(fs::path(PK_ASSETS_DIR) / "scenes" / "Game_8_Scene.json") >> scene;
        for (auto& o : scene["objects"])
            if (o["name"] == "_GameMainController") edit(o["components"][0]["IngredientsName"]);
        pk::testing::write_file(root / "scenes" / "Game_8_Scene.json", scene.dump());
    }
    // The directory goes with the object, so a variant has to be declared before the game that
    // reads from it and thus outlive it.
    ~SoupVariant() { fs::remove_all(root); }
    // A copy would share the directory, and the first of the two to be destroyed would remove it
    // under the other.
    SoupVariant(const SoupVariant&) = delete;
    SoupVariant& operator=(const SoupVariant&) = delete;
    // Set by its own initialiser before the constructor body runs, although it is declared last,
    // so the body can already write below it.
    const fs::path root = pk::testing::make_temp_dir("soup");
};

// A game on one cooking scene, with drags by piece name and with the sound trace as its clock:
// pops mark when something was laid out or dropped, in seconds since the scene was loaded.
class Cooking : public pk::testing::ShapeGame {
public:
    // Restarts the engine with the front root when one is given. The scene is not loaded before
    // start(), which leaves a test room to change the settings first.
    explicit Cooking(const std::string& scene, const fs::path& front_root = {}) {
        if (!front_root.empty()) {
            pk::testing::GameRunOptions options;
            options.front_roots = {front_root};
            restart(std::move(options));
        }
        scene_ = scene;
    }
    void start() { load(scene_); }

    // Looked up at each call instead of being kept, so no reference is held across a scene load.
    Cooking_Template_Main_Script& main() const {
        return object("_GameMainController").get<Cooking_Template_Main_Script>();
    }
    int group() const { return main().Current_Ingredient_Group; }
    // The child is dereferenced unchecked, so the name has to be that of an existing child of
    // Meal.
    SceneObject& meal_slot(const std::string& name) const { return *object("Meal").child(name); }

    // A finger on the piece, dragged over the meal in a few frames and held there.
    void drag_over(const std::string& name, const std::string& target = "Meal") {
        // Both ends are taken before the press, so the path does not shift when the piece starts
        // to move or is parked on contact.
        const Vec2 from = screen_of(object(name));
        const Vec2 to = screen_of(object(target));
        press(from);
        frame();
        drag_path(from, to, 8);
        // A contact is seen by a physics step, so a few more frames pass with the finger held
        // still at the end of the path.
        frames(3);
    }
    // The match itself happens during the drag, while the finger is still down; the release then
    // comes after the piece is used, or sends an unused one home.
    void drop(const std::string& name, const std::string& target = "Meal") {
        drag_over(name, target);
        release();
        frame();
    }
    // Every piece of the current group onto the meal; returns the scene time of the group's
    // last drop (its slot's pop).
    double play_group() {
        // The current group moves on once its last piece is used, so the number and the quantity
        // are both read before the first drop.
        const int g = group();
        const int quantity = main().current_ingredient().IngredientQuantity;
        double last = 0;
        for (int n = 1; n <= quantity; ++n) {
            drop(piece(g, n));
            // If no slot has popped the helper gives -1 and the result stays 0, so a group that
            // was never dropped shows up as a time of 0.
            last = std::max(last, last_pop_of_any_slot(g));
        }
        return last;
    }
    // Runs until the next group's pieces have popped in.
    // Runs until the next group's pieces and slots have all popped in (the longest wait, then
    // two pieces and their slots).
    void wait_for_next_group() { run_until(scene_time() + 3.5 + 1.7); }

    // Scene times at which `clip` started on the object at `path`.
    std::vector<double> starts(const std::string& clip, const std::string& path) const {
        // The path must match in full, and the times come in the order of the trace. An empty
        // result means the clip has not started there since the scene was loaded.
        std::vector<double> out;
        for (const auto& s : sounds_started_on()) {
            if (s.clip == clip && s.object == path) out.push_back(s.scene_time);
        }
        return out;
    }
    // The scene time of the latest drop on a slot of group `g` (the slot's pop).
    double last_pop_of_any_slot(int g) const {
        // The closing underscore keeps groups apart: without it, group 1 would also match the
        // slots of a group 10.
        const std::string slots = "Canvas/Meal/meal_ingredient_" + std::to_string(g) + "_";
        // A slot plays this same clip when it is laid out, 0.8 s into the scene for the broth, so
        // the result is a drop's time only once a piece has been dropped; before that it is the
        // layout's. With no pop at all it is -1.
        double last = -1;
        for (const auto& s : sounds_started_on())
            if (s.clip == "sounds/fx_pop_1" && s.object.starts_with(slots))
                last = std::max(last, s.scene_time);
        return last;
    }

private:
    struct Start {
        double scene_time;
        std::string clip, object;
    };
    std::vector<Start> sounds_started_on() const {
        // Trace times run on the engine's clock. With the engine at 12 s and the scene loaded 5 s
        // ago, zero is 7, and a sound traced at 7.3 started at scene time 0.3.
        const double zero = engine->time() - engine->time_since_scene_load();
        std::vector<Start> out;
        for (const auto& e : pk::testing::trace_events(*engine)) {
            // Sounds of an earlier scene are dropped at each load; measured from the present
            // scene's zero they would get negative times.
            if (e.value("event", "") == "scene_loaded") out.clear();
            if (e.value("event", "") == "sound_started")
                out.push_back(
                    {e.value("t", 0.0) - zero, e.value("clip", ""), e.value("object", "")});
        }
        return out;
    }
    std::string scene_;
};

// The tolerance is finer than one step of an 8-bit channel, 1/255 or about 0.004, so a colour that
// is off by a single hex step fails.
void expect_colour(const Colour& actual, const Colour& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-3) << what;
}

// All four channels are compared, so this is not the same as the white with zero alpha that an
// empty slot shows.
constexpr Colour kInvisible{0, 0, 0, 0};
// A wait that ends between two frames is seen at the next one, and a delayed pop after it.
constexpr double kFrames = 2.0 / 60.0 + 1e-6;

// ------------------------------------------------------------------ laying out a group

TEST(CookingLayout,
     TheMealsSlotsHideAndEachGroupPopsInItsPiecesInAColumnAndItsSlotsHalfASecondLater) {
    Cooking g("Game_8_Scene");
    g.start();
    g.frame();
    SceneObject& meal = g.object("Meal");
    EXPECT_EQ(meal.child("MealMask")->local_scale(), (Vec3{1, 1, 1})) << "the mask is left alone";
    // A slot of group 2 is looked at because its turn is still to come: it has been shrunk to
    // nothing, and its script keeps the size it will grow back to.
    SceneObject& carrots = g.meal_slot(slot(2, 1));
    EXPECT_EQ(carrots.local_scale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(carrots.get<Cooking_Template_Ingredient_Script>().OriginalScale, (Vec3{50, 50, 1}));
    expect_colour(carrots.child("more")->get<pk::Sprite>().colour, kInvisible,
                  "food in a slot is hidden");

    // Group 1, the broth: one jug at 0.3 s, its slot at 0.8 s, still invisible when grown.
    EXPECT_EQ(g.starts("sounds/fx_pop_3", "Canvas/" + piece(1, 1)).size(), 0u);
    // Late enough for the jug's pop at 0.3 s and the slot's at 0.8 s to have finished growing.
    g.run_until(1.5);
    const auto first_piece = g.starts("sounds/fx_pop_3", "Canvas/" + piece(1, 1));
    const auto first_slot = g.starts("sounds/fx_pop_1", "Canvas/Meal/" + slot(1, 1));
    ASSERT_EQ(first_piece.size(), 1u);
    ASSERT_EQ(first_slot.size(), 1u);
    EXPECT_NEAR(first_piece[0], 0.3, 1e-4);
    EXPECT_NEAR(first_slot[0], 0.8, 1e-4);
    expect_colour(g.meal_slot(slot(1, 1)).get<pk::Sprite>().colour, {1, 1, 1, 0}, "an empty slot");
    EXPECT_FALSE(g.exists(piece(1, 2)));

    // Group 2, two bowls of carrots, laid out 3.5 s after the broth is poured.
    const double poured = g.play_group();
    g.wait_for_next_group();
    for (int n = 1; n <= 2; ++n) {
        SceneObject& bowl = g.object(piece(2, n));
        SCOPED_TRACE(bowl.name());
        // The pieces follow each other by 0.3 s after the 3.5 s wait: the first bowl is due 3.8 s
        // after the pour, the second at 4.1 s.
        const double pop = poured + 3.5 + 0.3 * n;
        const auto piece_pops = g.starts("sounds/fx_pop_3", "Canvas/" + bowl.name());
        ASSERT_EQ(piece_pops.size(), 1u);
        EXPECT_NEAR(piece_pops[0], pop, kFrames);
        const auto slot_pops = g.starts("sounds/fx_pop_1", "Canvas/Meal/" + slot(2, n));
        ASSERT_EQ(slot_pops.size(), 1u);
        // Piece and slot may each start a frame late, so their distance is allowed one frame of
        // error.
        EXPECT_NEAR(slot_pops[0] - piece_pops[0], 0.5, 1.0 / 60 + 1e-6);
        const Vec2 place = bowl.get<pk::LayoutRect>().anchored_position();
        EXPECT_NEAR(place.x, -90, 1e-3);
        // The column goes down by 130 for each piece: y is -100 for the first bowl and -230 for
        // the second.
        EXPECT_NEAR(place.y, 30 - 130 * n, 1e-3);
        EXPECT_EQ(bowl.local_scale(), (Vec3{40, 40, 0}))
            << "grown to the template's x and y, z left at 0";
        EXPECT_EQ(g.meal_slot(slot(2, n)).local_scale(), (Vec3{50, 50, 0}));
        EXPECT_EQ(bowl.child("food_1")->get<pk::Sprite>().picture, "objects/carrot_slices");
        const std::string state = bowl.get<pk::AnimationPlayer>().current_state();
        // Tests for the prefix alone, since the piece may be in one or another of the shape
        // animations.
        EXPECT_TRUE(state.rfind("shape_", 0) == 0) << state;
    }
    EXPECT_EQ(g.fault_text(), "");
}

// ------------------------------------------------------------------ drops

TEST(CookingDrop,
     ADropOnAnotherPieceAFilledSlotOrASlotOfAnotherGroupDoesNothingAndThePieceGoesHome) {
    struct Case {
        const char* what;
        // Runs once group 2 is laid out; returns the piece to drop and the object to drop it on.
        std::function<std::pair<std::string, std::string>(Cooking&)> set_up;
    };
    const Case cases[] = {
        {"another piece",
         [](Cooking&) {
             // The pair is the piece to drop, then the target; the lambda's return type has to be
             // a pair of strings, which piece() gives.
             return std::pair{piece(2, 1), piece(2, 2)};
         }},
        {"a filled slot",
         [](Cooking& g) {
             g.drop(piece(2, 1));
             // Only the filled slot is left under the meal.
             for (int n = 1; n <= 2; ++n) {
                 SceneObject& s = g.meal_slot(slot(2, n));
                 // Which slot took the first piece is not assumed: the one whose collider is still
                 // enabled is the empty one, and at scale zero it is out of the way.
                 if (s.get<pk::CircleCollider>().enabled) s.set_local_scale({0, 0, 0});
             }
             return std::pair{piece(2, 2), std::string("Meal")};
         }},
        {"a slot of another group",
         [](Cooking& g) {
             // Both slots of the current group are shrunk away, and one of group 3 is given its
             // full size ahead of its turn, so it is the slot the piece meets.
             for (int n = 1; n <= 2; ++n) g.meal_slot(slot(2, n)).set_local_scale({0, 0, 0});
             SceneObject& later = g.meal_slot(slot(3, 1));
             later.set_local_scale(later.get<Cooking_Template_Ingredient_Script>().OriginalScale);
             return std::pair{piece(2, 1), std::string("Meal")};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cooking g("Game_8_Scene");
        g.start();
        g.run_until(1.5);
        g.play_group();
        g.wait_for_next_group();
        const auto [name, target] = c.set_up(g);
        // Read after the set-up, because the filled-slot case has already used one piece and
        // starts from 1, not 0.
        const int used = g.main().Current_Ingredient_Hit_Count;
        SceneObject& p = g.object(name);
        const Vec3 home = p.local_position();
        g.drag_over(name, target);
        // Without this check a piece that never left its column would pass as having come home.
        EXPECT_GT(pk::distance_xy(p.local_position(), home), 100.0f) << "it follows the finger";
        g.release();
        // Longer than the 0.8 s flight home, so the piece has landed.
        g.wait(1.0);
        EXPECT_LT(pk::distance_xy(p.local_position(), home), 0.5f) << "back home";
        EXPECT_EQ(p.local_rotation(), 0.0f);
        EXPECT_EQ(g.main().Current_Ingredient_Hit_Count, used);
        EXPECT_EQ(g.group(), 2);
        EXPECT_EQ(g.fault_text(), "");
    }
}

TEST(CookingDrop, AUsedPieceIsParkedTiltedAndIgnoresTheFingerItsReleaseAndLaterContacts) {
    Cooking g("Game_8_Scene");
    g.start();
    g.run_until(1.5);
    g.play_group();
    g.wait_for_next_group();
    // The piece is held, not dropped: the count of 1 below shows that contact alone uses it,
    // before the finger lets go.
    g.drag_over(piece(2, 1));
    ASSERT_EQ(g.main().Current_Ingredient_Hit_Count, 1);
    SceneObject& bowl = g.object(piece(2, 1));
    const Vec3 parked = bowl.position();
    // World y is 0 at the middle of the canvas, so half its height is the top edge.
    const float top = g.object("Canvas").get<pk::Canvas>().height / 2;
    EXPECT_NEAR(parked.x, 110, 1e-3);
    EXPECT_NEAR(parked.y, top - 120, 1e-3) << "near the top centre";
    EXPECT_EQ(bowl.local_rotation(), 90.0f);
    // The finger goes on moving, lets go, then presses and drags the bowl again.
    g.drag_path(g.screen_of(g.object("Meal")), {100, 700}, 5);
    g.release();
    g.frames(2);
    g.drag_over(piece(2, 1), "Bear");
    g.release();
    // A flight home takes 0.8 s; a parked bowl that wrongly set off would have arrived, or at
    // least moved, by now.
    g.wait(0.9);
    EXPECT_EQ(bowl.position(), parked);
    // Brought back over the meal, where the group's other slot waits, it fills nothing.
    bowl.set_position(g.object("Meal").position());
    g.frames(3);
    EXPECT_EQ(g.main().Current_Ingredient_Hit_Count, 1);
    // Counts the group's slots that can still be filled. One of two was used, so one must remain,
    // whichever it is.
    int empty = 0;
    for (int n = 1; n <= 2; ++n)
        empty += g.meal_slot(slot(2, n)).get<pk::CircleCollider>().enabled ? 1 : 0;
    EXPECT_EQ(empty, 1);
    EXPECT_EQ(g.fault_text(), "");
}

TEST(CookingDrop, APieceLetGoBeyondTheMealThatMeetsItOnItsWayHomeIsUsedAndStaysParked) {
    Cooking g("Game_8_Scene");
    g.start();
    g.run_until(1.5);
    SceneObject& jug = g.object(piece(1, 1));
    const Vec2 home = g.screen_of(jug);
    // Round the pot, high above it, and down on its far side: no contact on the way.
    const Vec2 above{home.x, 100}, far_side{1150, 100}, beside{1150, 460};
    // The finger is driven by hand here, since drag_over would go straight across the pot.
    g.press(home);
    g.frame();
    g.drag_path(home, above, 6);
    g.drag_path(above, far_side, 10);
    g.drag_path(far_side, beside, 6);
    // Proves that the way out touched no slot, so what is used below is used by the flight.
    ASSERT_EQ(g.main().Current_Ingredient_Hit_Count, 0);
    g.release();
    // Covers the 0.8 s flight. The broth has a single piece, so one contact on the way completes
    // group 1.
    g.wait(1.2);
    EXPECT_EQ(g.group(), 2) << "the flight home crossed the pot";
    EXPECT_NEAR(jug.position().x, 110, 1e-3) << "parked, not carried on home";
    EXPECT_EQ(jug.local_rotation(), 90.0f);
    EXPECT_EQ(g.fault_text(), "");
}

TEST(CookingDrop, ALiquidPoursItsColourAndAColourThatDoesNotParsePoursAnInvisibleLiquid) {
    struct Case {
        const char* colour_text;
        Colour colour;
    };
    // A six-digit hex colour and a colour name both parse, orange being 255, 165, 0. A word that
    // names no colour and a hex text with five digits do not, and give zero in every channel.
    const Case cases[] = {{"#E8A23A", {0xE8 / 255.0f, 0xA2 / 255.0f, 0x3A / 255.0f, 1}},
                          {"orange", {1, 0xA5 / 255.0f, 0, 1}},
                          {"broth", kInvisible},
                          {"#E8A23", kInvisible}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour_text);
        // For a liquid, the ingredient's name holds the colour text, and recipe[0] is the broth.
        SoupVariant soup(
            [&](nlohmann::json& recipe) { recipe[0]["IngredientName"] = c.colour_text; });
        Cooking g("Game_8_Scene", soup.root);
        g.start();
        g.run_until(1.5);
        SceneObject& jug = g.object(piece(1, 1));
        expect_colour(jug.child("glass_mask")->get<pk::Sprite>().colour, c.colour,
                      "the jug's liquid");
        g.drag_over(piece(1, 1));
        const double poured = g.last_pop_of_any_slot(1);
        SceneObject& filled = g.meal_slot(slot(1, 1));
        expect_colour(filled.get<pk::Sprite>().colour, c.colour, "the soup");
        pk::Particles& stream = jug.child("glass_liquid")->get<pk::Particles>();
        expect_colour(stream.start_colour, c.colour, "the stream");
        EXPECT_TRUE(stream.alive());
        EXPECT_FALSE(filled.get<pk::CircleCollider>().enabled);
        // The soup grows from nothing after 0.8 s over 3 s while the jug's level sinks.
        g.run_until(poured + 0.7);
        EXPECT_EQ(filled.local_scale().x, 0.0f);
        g.run_until(poured + 2.3);
        // At 2.3 s the growth has run 1.5 of its 3 s, so the scale is half of its final 1, and the
        // jug's level is at -1 on its way to -1.5.
        EXPECT_NEAR(filled.local_scale().x, 0.5f, 0.02f);
        EXPECT_NEAR(jug.child("glass_mask")->local_position().y, -1.0f, 0.05f);
        // The 0.8 s delay and the 3 s of growth end at 3.8 s, so just after that both end values
        // are exact.
        g.run_until(poured + 3.9);
        EXPECT_EQ(filled.local_scale().x, 1.0f);
        EXPECT_EQ(jug.child("glass_mask")->local_position().y, -1.5f);
        EXPECT_EQ(g.fault_text(), "");
    }
}

TEST(CookingDrop, FoodTipsOutFallingToTheLowerLeftEachAtItsOwnSpeedAndFading) {
    Cooking g("Game_9_Scene");
    g.start();
    g.run_until(1.5);
    g.play_group();
    g.wait_for_next_group();
    SceneObject& bowl = g.object(piece(2, 1));
    std::vector<SceneObject*> food;
    for (SceneObject* c : bowl.children())
        if (c->name().starts_with("food")) food.push_back(c);
    ASSERT_EQ(food.size(), 3u);
    for (SceneObject* f : food)
        EXPECT_EQ(f->get<pk::Sprite>().picture, "objects/strawberry_pieces");
    g.drag_over(piece(2, 1));
    const double tipped = g.last_pop_of_any_slot(2);
    std::vector<Vec3> at_drop;
    // The positions are kept as the starting points of the fall, which is measured against them
    // below.
    for (SceneObject* f : food) {
        at_drop.push_back(f->position());
        EXPECT_EQ(f->get<pk::Sprite>().mask, pk::MaskInteraction::None) << "out of the bowl's mask";
        const float scale = f->get<pk::Body>().gravity_scale;
        EXPECT_GE(scale, 0.2f);
        EXPECT_LE(scale, 0.8f);
    }
    g.run_until(tipped + 0.6);
    std::vector<float> falls;
    for (std::size_t i = 0; i < food.size(); ++i) {
        const Vec3 now = food[i]->position();
        EXPECT_LT(now.x, at_drop[i].x - 40) << food[i]->name() << " to the left";
        EXPECT_LT(now.y, at_drop[i].y - 10) << food[i]->name() << " and down";
        falls.push_back(at_drop[i].y - now.y);
    }
    // Sorted, the first entry is the slowest piece and the last the fastest, so one comparison
    // shows that the speeds differ, whatever gravity each drew.
    std::sort(falls.begin(), falls.end());
    EXPECT_GT(falls[2] - falls[0], 5.0f) << "each at its own speed";
    g.run_until(tipped + 1.05);
    for (SceneObject* f : food) EXPECT_EQ(f->get<pk::Sprite>().colour.a, 0.0f) << f->name();
    EXPECT_EQ(bowl.get<pk::Sprite>().colour.a, 1.0f) << "the bowl itself stays";
    // The strawberries show in the salad.
    SceneObject* filled_slot = nullptr;
    // The drop may fill any free slot of the group, so the filled one is found by its disabled
    // collider.
    for (SceneObject* s : g.object("Meal").children())
        if (s->name().starts_with("meal_ingredient_2_") && !s->get<pk::CircleCollider>().enabled)
            filled_slot = s;
    ASSERT_TRUE(filled_slot);
    SceneObject& filled = *filled_slot;
    expect_colour(filled.get<pk::Sprite>().colour, {1, 1, 1, 1}, "the slot's food");
    expect_colour(filled.child("more")->get<pk::Sprite>().colour, {1, 1, 1, 1}, "and its child's");
    EXPECT_EQ(filled.local_scale().x, 50.0f);
    g.run_until(tipped + 2.05);
    EXPECT_FALSE(g.exists(piece(2, 1))) << "the bowl is gone after 2 s";
    EXPECT_EQ(g.fault_text(), "");
}

// ------------------------------------------------------------------ the meal

TEST(CookingMeal, EachTypeKeepsItsPieceAndWaitsItsOwnTimeAndRoundsCountAfterEvenGroupsOnly) {
    // Times are in seconds after the group's last drop: when its last piece is removed, and when
    // the next group's layout begins. played_after is the count of rounds once the group is done.
    struct Group {
        const char* what;
        double removal, next_group;
        int played_after;
    };
    const Group groups[] = {
        {"broth", 4, 3.5, 0}, {"carrots", 2, 1.5, 1}, {"potatoes", 2, 1.5, 1}, {"salt", 4, 3, 2}};
    Cooking g("Game_8_Scene");
    g.start();
    g.run_until(1.5);
    for (int number = 1; number <= 4; ++number) {
        const Group& expected = groups[number - 1];
        SCOPED_TRACE(expected.what);
        ASSERT_EQ(g.group(), number);
        // Taken before the group is played, since the current ingredient is the next group's
        // afterwards.
        const int quantity = g.main().current_ingredient().IngredientQuantity;
        const double dropped = g.play_group();
        EXPECT_EQ(General::Played, expected.played_after);
        for (int star = 1; star <= 4; ++star) {
            const float lit = g.object("played_" + std::to_string(star)).get<pk::Sprite>().colour.a;
            // A star is fully opaque once its round is won and half transparent until then.
            EXPECT_EQ(lit, star <= expected.played_after ? 1.0f : 0.5f) << "star " << star;
        }
        // The last piece goes after its type's time; the next group pops in after its wait.
        g.run_until(dropped + expected.removal - 0.05);
        // The removal is bracketed by 0.05 s on both sides: the piece is still there just before
        // its time and gone just after.
        EXPECT_TRUE(g.exists(piece(number, quantity)));
        g.run_until(dropped + expected.removal + 0.05);
        EXPECT_FALSE(g.exists(piece(number, quantity)));
        // 4.8 s is past the longest layout: after a wait of 3.5 s, a second piece pops at 4.1 s
        // and its slot at 4.6 s. The next round of the loop can then drag at once.
        g.run_until(dropped + 3.5 + 1.3);
        const auto next = g.starts("sounds/fx_pop_3", "Canvas/" + piece(number + 1, 1));
        ASSERT_EQ(next.size(), 1u);
        // The first piece pops 0.3 s after the wait, so after the salt it is due at 3.3 s.
        EXPECT_NEAR(next[0], dropped + expected.next_group + 0.3, kFrames);
    }
    EXPECT_EQ(g.fault_text(), "");
}

TEST(CookingMeal, SaltIsSprinkledIntoTheMealWithoutColouringIt) {
    Cooking g("Game_9_Scene");
    g.start();
    g.run_until(1.5);
    // Salt is the fourth group, so the three before it have to be played through.
    for (int number = 1; number <= 3; ++number) {
        g.play_group();
        g.wait_for_next_group();
    }
    ASSERT_EQ(g.group(), 4);
    SceneObject& shaker = g.object(piece(4, 1));
    g.drag_over(piece(4, 1));
    const double sprinkled = g.last_pop_of_any_slot(4);
    EXPECT_TRUE(shaker.child("salt_particles")->get<pk::Particles>().alive());
    g.run_until(sprinkled + 3.85);
    EXPECT_EQ(shaker.child("glass_mask")->local_position().y, -0.5f)
        << "the sugar in the shaker sank";
    SceneObject& filled = g.meal_slot(slot(4, 1));
    // The slot grows to its full scale of 1 like a poured liquid's, but stays transparent, so the
    // meal keeps its colour.
    EXPECT_EQ(filled.get<pk::Sprite>().colour.a, 0.0f);
    EXPECT_EQ(filled.local_scale().x, 1.0f);
    EXPECT_EQ(General::Played, 2);
    EXPECT_EQ(g.fault_text(), "");
}

TEST(CookingMeal, AMealWhoseToyWasWonBeforeEndsWithACheerTheBearAndTheMapThreeSecondsLater) {
    Cooking g("Game_9_Scene");
    // Set before the scene is loaded, so the game starts with its toy already counted as won.
    g.engine->settings().set_int("RewardToyList_9", 1);
    g.start();
    g.run_until(1.5);
    EXPECT_TRUE(g.object("Played").get<pk::progress::Played_Script>().AlreadyWon);
    for (int number = 1; number < 8; ++number) {
        g.play_group();
        g.wait_for_next_group();
    }
    ASSERT_EQ(g.group(), 8);
    // The group before the last must not cheer, or the cheer would not mark the end of the meal.
    EXPECT_TRUE(g.starts("sounds/kids", "Canvas/Meal/" + slot(7, 1)).empty());
    const double last = g.play_group();
    const auto cheers = g.starts("sounds/kids", "Canvas/Meal/" + slot(8, 1));
    ASSERT_EQ(cheers.size(), 1u);
    EXPECT_NEAR(cheers[0], last, 1e-4);
    const std::string bear = g.object("Bear").get<pk::AnimationPlayer>().current_state();
    // The bear may take one of several happy animations, so each of the four is accepted.
    EXPECT_TRUE(bear == "character_happy" || bear == "character_dance" ||
                bear == "character_laugh" || bear == "character_dance_2")
        << bear;
    // Eight groups with a round after each second one make four rounds, so every star is lit.
    for (int star = 1; star <= 4; ++star)
        EXPECT_EQ(g.object("played_" + std::to_string(star)).get<pk::Sprite>().colour.a, 1.0f);
    // The change of scene is bracketed around 3 s. It leads to the map, whereas a toy won for the
    // first time leads to the play room.
    g.run_until(last + 2.9);
    EXPECT_EQ(g.engine->active_scene(), "Game_9_Scene");
    g.run_until(last + 3.1);
    EXPECT_EQ(g.engine->active_scene(), "MainScene");
    EXPECT_EQ(g.fault_text(), "");
}

// ------------------------------------------------------------------ masks

TEST(CookingMasks, EachContainerClipsItsOwnContentsAndTheMealMaskTheFoodInTheMeal) {
    Cooking g("Game_8_Scene");
    g.start();
    g.run_until(1.5);
    g.drag_over(piece(1, 1));
    g.release();
    // Group 2 pops in while the jug still pours.
    g.run_until(g.scene_time() + 3.5 + 0.35);
    // The checks fit into a short window: group 2 is laid out 3.5 s after the pour, and the jug is
    // removed at 4 s.
    ASSERT_TRUE(g.exists(piece(1, 1)));
    ASSERT_TRUE(g.exists(piece(2, 2)));
    // Finds the object's first entry in the current draw list and gives the paths of the masks
    // that clip it. An empty result means drawn whole.
    auto masks_of = [&](const SceneObject& o) {
        const pk::DrawList& list = g.engine->draw_list();
        std::vector<std::string> out;
        for (const auto& item : list.items) {
            if (item.object == o.id()) {
                for (pk::ObjectId id : list.masked_by(item))
                    out.push_back(g.engine->world().get(id)->path());
                return out;
            }
        }
        // An object that is not drawn would otherwise give an empty list and pass the checks that
        // expect no mask.
        ADD_FAILURE() << "not drawn: " << o.path();
        return out;
    };
    using Paths = std::vector<std::string>;
    SceneObject& jug = g.object(piece(1, 1));
    EXPECT_EQ(masks_of(*jug.child("glass_mask")), Paths{"Canvas/" + piece(1, 1) + "/glass_inside"});
    EXPECT_TRUE(masks_of(jug).empty());
    EXPECT_TRUE(masks_of(*jug.child("jug_front")).empty());
    for (int n = 1; n <= 2; ++n) {
        SceneObject& bowl = g.object(piece(2, n));
        // Both bowls are on the screen together, so a mask that reached beyond its own container
        // would appear here as a second path.
        EXPECT_EQ(masks_of(*bowl.child("food_2")), Paths{"Canvas/" + piece(2, n) + "/bowl_inside"})
            << "its own bowl only";
        EXPECT_TRUE(masks_of(bowl).empty());
    }
    EXPECT_EQ(masks_of(g.meal_slot(slot(1, 1))), Paths{"Canvas/Meal/MealMask"});
    EXPECT_EQ(masks_of(*g.meal_slot(slot(2, 1)).child("more")), Paths{"Canvas/Meal/MealMask"});
    EXPECT_TRUE(masks_of(g.object("Meal")).empty()) << "the pot itself is whole";
    // Tipped out, the food leaves its bowl's mask; the bowl's other food does not.
    g.run_until(g.scene_time() + 1.5);
    g.drag_over(piece(2, 1));
    ASSERT_EQ(g.main().Current_Ingredient_Hit_Count, 1);
    EXPECT_TRUE(masks_of(*g.object(piece(2, 1)).child("food_2")).empty());
    // The untouched bowl is the control: tipping one bowl must change the masking of that bowl's
    // food and leave its neighbour's as it was.
    EXPECT_EQ(masks_of(*g.object(piece(2, 2)).child("food_2")),
              Paths{"Canvas/" + piece(2, 2) + "/bowl_inside"});
    EXPECT_EQ(g.fault_text(), "");
}

}  // namespace
