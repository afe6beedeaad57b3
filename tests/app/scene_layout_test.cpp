// Every scene file in assets/scenes at the window shapes we ship for, from a phone held
// upright to an ultra-wide monitor, met as a child meets it: each thing a finger can press
// is whole on the screen, clear of a notched phone's cut-outs, and on top where a finger
// would press it, at some moment of the
// scene (the map's second page, the open gate and the reward panel included), and pictures
// cover the whole screen at every moment, an intro shot's travel included. Templates parked
// out of reach by the parking rule (collider wholly outside the square of kOutOfReach around
// the main camera's centre) are left out. New scenes are checked as soon as their file lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/layout_rect.h"
#include "engine/pointer.h"
#include "tests/game_run.h"

namespace {

namespace fs = std::filesystem;
using pk::testing::GameRun;

struct Shape {
    const char* name;
    int width, height;
    pk::Insets safe;  // what a notch, rounded corners or the home bar cover, in pixels
};
// The notched phones have the insets of one at three pixels to the CSS pixel, held both ways:
// what is laid out on the screen's edges (buttons, the round counter) keeps clear of them.
const Shape kShapes[] = {{"9:16", 608, 1080, {}},
                         {"4:3", 1024, 768, {}},
                         {"16:10", 1280, 800, {}},
                         {"21:9", 1920, 820, {}},
                         {"notched phone, landscape", 2532, 1170, {141, 0, 141, 63}},
                         {"notched phone, upright", 1080, 1920, {0, 141, 0, 102}}};

// Laid out on the screen's edges rather than in the design area.
bool on_the_screens_edges(const pk::SceneObject& o) {
    for (const pk::SceneObject* p = &o; p; p = p->parent())
        if (const auto* r = p->find<pk::LayoutRect>(); r && !r->in_design_area()) return true;
    return false;
}

std::vector<std::string> scene_names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(PK_ASSETS_DIR) / "scenes"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Component types that every engine has before the game adds its own: an object with only
// these reacts to no press (walls, ground, the gate's dimming square).
pk::EngineConfig quiet() {
    pk::EngineConfig config;
    config.echo_log = false;
    return config;
}
bool is_engine_part(const std::string& type) {
    static pk::EngineHost bare(quiet());
    return bare.registry().find(type) != nullptr;
}

// The enabled collider of an object a finger can press, or null.
const pk::Collider* pressable(pk::SceneObject& o) {
    const pk::Collider* collider = nullptr;
    bool reacts = !o.press_bindings().empty();
    for (const auto& c : o.components()) {
        if (auto* k = dynamic_cast<const pk::Collider*>(c.get())) {
            if (k->enabled && !collider) collider = k;
        } else if (!is_engine_part(c->type().name)) {
            reacts = true;
        }
    }
    if (!collider || !reacts) return nullptr;
    const pk::Bounds b = collider->world_bounds();
    return b.max.x > b.min.x && b.max.y > b.min.y ? collider
                                                  : nullptr;  // scaled to nothing: not there
}

std::string shape_text(const pk::Vec2 screen) {
    std::ostringstream s;
    s << screen.x << "x" << screen.y;
    return s.str();
}

class SceneAtShape {
public:
    SceneAtShape(const std::string& scene, const Shape& shape) : scene_(scene) {
        run_.engine->set_screen_size(shape.width, shape.height);
        run_.engine->set_safe_insets(shape.safe);
        loaded_ = run_.engine->load_scene_now(scene);
        run_.frame();
    }
    bool loaded() const { return loaded_; }
    // The window dragged to another size while the scene runs.
    void resize(int width, int height) {
        run_.engine->set_screen_size(width, height);
        run_.frame();
    }
    bool still_here() const { return run_.engine->active_scene() == scene_; }
    GameRun& run() { return run_; }

    // Looks at what a finger can press now.
    void look(const std::string& moment) {
        pk::EngineHost& e = *run_.engine;
        const pk::Vec2 screen = e.screen_size();
        pk::Camera* main = e.find_main_camera();
        if (!main) main = e.drawing_camera();
        if (!main) return;
        const pk::Vec3 centre = main->object().position();
        e.world().visit(
            [&](pk::SceneObject& o) {
                const pk::Collider* collider = pressable(o);
                if (!collider || pk::parked_out_of_reach(*collider, {centre.x, centre.y})) return;
                std::string& problem = problems_[o.path()];
                if (problem == "ok") return;
                problem = check(o, *collider, screen);
                if (problem != "ok") problem = moment + ": " + problem;
            },
            true);
    }

    // What a finger could never press whole and on top, one line each.
    std::vector<std::string> unreachable() const {
        std::vector<std::string> out;
        for (const auto& [path, problem] : problems_)
            if (problem != "ok") out.push_back("\"" + path + "\" " + problem);
        return out;
    }

    // The screen points that no picture covers now (sampled on a grid).
    int uncovered_points() {
        pk::EngineHost& e = *run_.engine;
        pk::Camera* camera = e.drawing_camera();
        if (!camera) return 0;
        const pk::View view = camera->view();
        const pk::DrawList& list = e.draw_list();
        int bare = 0;
        constexpr int kGrid = 24;
        for (int i = 0; i <= kGrid; ++i)
            for (int j = 0; j <= kGrid; ++j) {
                const pk::Vec3 w =
                    view.screen_to_world({view.screen.x * static_cast<float>(i) / kGrid,
                                          view.screen.y * static_cast<float>(j) / kGrid, 0});
                const bool covered = std::any_of(
                    list.items.begin(), list.items.end(), [&](const pk::DrawItem& item) {
                        if (item.kind != pk::DrawItem::Kind::Sprite || item.colour.a < 0.99f)
                            return false;
                        const pk::Vec3 local = item.transform.inverse().apply({w.x, w.y, 0});
                        return std::abs(local.x) <= item.size.x / 2 + 0.5f &&
                               std::abs(local.y) <= item.size.y / 2 + 0.5f;
                    });
                if (!covered) ++bare;
            }
        return bare;
    }

    // Texts that the screen's edge cuts: a child sees a word only whole or not at all.
    std::vector<std::string> cut_texts() {
        pk::EngineHost& e = *run_.engine;
        const pk::Vec2 screen = e.screen_size();
        std::vector<std::string> out;
        pk::Camera* camera = e.drawing_camera();
        if (!camera) return out;
        // Drawn items stand in the drawing camera's world, the screen overlay mapped into it.
        const pk::View drawn = camera->view();
        for (const auto& item : e.draw_list().items) {
            if (item.kind != pk::DrawItem::Kind::Text) continue;
            const pk::SceneObject* o = e.world().get(item.object);
            float left = screen.x, right = 0, top = screen.y, bottom = 0;
            for (const float sx : {-0.5f, 0.5f})
                for (const float sy : {-0.5f, 0.5f}) {
                    const pk::Vec3 w =
                        item.transform.apply({sx * item.size.x, sy * item.size.y, 0});
                    const pk::Vec3 p = drawn.world_to_screen(w);
                    left = std::min(left, p.x), right = std::max(right, p.x);
                    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
                }
            const bool seen = right > 0 && left < screen.x && bottom > 0 && top < screen.y;
            const bool whole = left >= -0.5f && right <= screen.x + 0.5f && top >= -0.5f &&
                               bottom <= screen.y + 0.5f;
            if (seen && !whole)
                out.push_back((o ? o->path() : std::string("?")) + " \"" + *item.text + "\"");
        }
        return out;
    }

private:
    std::string check(pk::SceneObject& o, const pk::Collider& collider, pk::Vec2 screen) {
        pk::EngineHost& e = *run_.engine;
        const auto view = e.view_of(o);
        const pk::Bounds b = collider.world_bounds();
        const pk::Vec3 lo = view->world_to_screen({b.min.x, b.max.y, 0}),
                       hi = view->world_to_screen({b.max.x, b.min.y, 0});
        const pk::Insets in = on_the_screens_edges(o) ? e.safe_insets() : pk::Insets{};
        if (lo.x < in.left - 0.5f || lo.y < in.top - 0.5f || hi.x > screen.x - in.right + 0.5f ||
            hi.y > screen.y - in.bottom + 0.5f)
            return "is not whole on the " + shape_text(screen) + " screen" +
                   (in == pk::Insets{} ? "" : " clear of its notch");
        const pk::Vec2 at = *e.screen_point_of(o);
        const pk::ObjectRef top = pk::Pointer::hit_test(e, at);
        const pk::SceneObject* under = top.get();
        while (under && under != &o) under = under->parent();
        if (!under) return "is covered by \"" + (top ? top->path() : std::string("nothing")) + "\"";
        return "ok";
    }

    std::string scene_;
    GameRun run_;
    bool loaded_ = false;
    std::map<std::string, std::string> problems_;
};

// A finger's tap on a button the moment needs; one that cannot be tapped is a failure.
bool tap(GameRun& run, const std::string& name) {
    try {
        run.tap(name);
        return true;
    } catch (const std::runtime_error& e) {
        ADD_FAILURE() << e.what();
        return false;
    }
}

// Plays the scene through the moments that show everything it has to press.
void play_through(SceneAtShape& s) {
    GameRun& run = s.run();
    for (const double t : {3.0, 12.0}) {
        run.until(t);
        if (!s.still_here()) return;  // the intro moves on to the map by itself
        s.look("at " + std::to_string(static_cast<int>(t)) + " s");
    }
    if (run.exists("nav_next_map") && tap(run, "nav_next_map")) {
        run.wait(1.0);
        s.look("on the next page");
        tap(run, "nav_previous_map");
        run.wait(1.0);
    }
    if (run.exists("nav_forparents") && tap(run, "nav_forparents")) {
        run.wait(0.6);
        s.look("with the gate open");
        tap(run, "nav_menu_close");
    }
    if (run.exists("Played") && run.exists("Canvas")) {
        run.engine->instantiate("Prefab/PrefabReward", &run.object("Canvas"));
        run.wait(1.5);
        s.look("with the reward panel");
    }
}

TEST(EveryScene, EachPressableThingIsWholeOnScreenAndOnTopAtEveryShape) {
    const auto scenes = scene_names();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes)
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(scene + " at " + shape.name);
            SceneAtShape s(scene, shape);
            ASSERT_TRUE(s.loaded());
            play_through(s);
            for (const std::string& line : s.unreachable()) ADD_FAILURE() << line;
        }
}

// A window turned upright by dragging its edges, mid-scene: what was laid out for the wide
// screen is laid out again for the tall one, buttons anchored to the edges included.
TEST(EveryScene, AWindowResizedToUprightWhileTheSceneRunsKeepsEveryPressableThingOnScreen) {
    for (const std::string& scene : scene_names()) {
        SCOPED_TRACE(scene + " resized from 1280x800 to 700x900");
        SceneAtShape s(scene, {"16:10", 1280, 800, {}});
        ASSERT_TRUE(s.loaded());
        s.run().until(1.0);
        s.resize(700, 900);
        play_through(s);
        for (const std::string& line : s.unreachable()) ADD_FAILURE() << line;
        // The window test's pattern lies on the camera's plain colour on purpose.
        if (scene != "WindowDemo" && s.still_here() && s.uncovered_points() > 0)
            ADD_FAILURE() << "the pictures no longer reach the screen's edges";
    }
}

// A notch on the left and the home bar below: the back button and the round counter move in
// by exactly the insets, the ground and the pieces in the design area stay where they were,
// and insets given while the scene runs (the phone turned) move them there and then.
TEST(SafeArea, TheButtonsAndTheRoundCounterMoveInByTheInsetsAndNothingElseMoves) {
    const pk::Insets notch{141, 0, 90, 63};
    auto places = [](pk::Insets insets, bool while_running) {
        GameRun run;
        run.engine->set_screen_size(2532, 1170);
        if (!while_running) run.engine->set_safe_insets(insets);
        run.engine->load_scene_now("Game_2_Scene");
        run.until(1.0);
        if (while_running) run.engine->set_safe_insets(insets);
        std::map<std::string, pk::Vec2> at;
        for (const char* name :
             {"nav_back", "played_1", "played_4", "reward_toy_shadow", "ground", "circle_shadow"})
            at[name] = *run.driver->screen_of(name);
        return at;
    };
    const auto bare = places({}, false);
    for (const bool while_running : {false, true}) {
        SCOPED_TRACE(while_running ? "insets given while the scene runs" : "insets given first");
        const auto inset = places(notch, while_running);
        struct Case {
            const char* name;
            pk::Vec2 moved;
        };
        const Case cases[] = {{"nav_back", {141, 0}}, {"played_1", {-90, 0}},
                              {"played_4", {-90, 0}}, {"reward_toy_shadow", {-90, 0}},
                              {"ground", {0, 0}},     {"circle_shadow", {0, 0}}};
        for (const Case& c : cases) {
            EXPECT_NEAR(inset.at(c.name).x - bare.at(c.name).x, c.moved.x, 0.5) << c.name;
            EXPECT_NEAR(inset.at(c.name).y - bare.at(c.name).y, c.moved.y, 0.5) << c.name;
        }
    }
}

TEST(EveryScene, PicturesCoverTheWholeScreenAndNoWordIsCutAtEveryShapeAndThroughTheIntroShot) {
    for (const std::string& scene : scene_names())
        for (const Shape& shape : kShapes) {
            // The window test's pattern: a few pictures on the camera's plain colour, read pixel by
            // pixel.
            if (scene == "WindowDemo") continue;
            SCOPED_TRACE(scene + " at " + shape.name);
            SceneAtShape s(scene, shape);
            ASSERT_TRUE(s.loaded());
            for (double t = 0; t <= 8.0; t += 0.5) {
                s.run().until(t);
                if (!s.still_here()) break;
                if (const int bare = s.uncovered_points()) {
                    ADD_FAILURE() << bare << " of 625 screen points show no picture at " << t
                                  << " s";
                    break;
                }
                for (const std::string& text : s.cut_texts())
                    ADD_FAILURE() << text << " is cut at " << t << " s";
            }
        }
}

}  // namespace
