// Looks into a running Game 3, 4, 6 or 7 and plays it as a child would: the pieces on the
// canvas, a drag that holds a piece over its target, and a whole round. Shared by the games'
// tests and the full runs from the map.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/layout_rect.h"
#include "games/shape_game_fixture.h"
#include "shell/general.h"

namespace pk::testing::shapes {

// The copies on "Canvas" (alive, in scene order) that `keep` accepts; templates, parked far
// off, never count.
inline std::vector<SceneObject*> copies(ShapeGame& g,
                                        const std::function<bool(const SceneObject&)>& keep) {
    std::vector<SceneObject*> out;
    for (SceneObject* c : g.object("Canvas").children()) {
        const Vec3 p = c->local_position();
        if (c->alive() && p.y > -1000 && p.y < 1000 && keep(*c)) out.push_back(c);
    }
    return out;
}

inline std::vector<SceneObject*> named(ShapeGame& g, const std::string& name) {
    return copies(g, [&](const SceneObject& o) { return o.name() == name; });
}

// The copies laid out in the row at anchored y `y` (a scene may anchor its rows off the
// middle), in scene order.
inline std::vector<SceneObject*> in_row(ShapeGame& g, float y) {
    return copies(g, [&](const SceneObject& o) {
        const LayoutRect* rect = o.find<LayoutRect>();
        return rect && std::abs(rect->anchored_position().y - y) < 1e-3f;
    });
}

inline bool grown(const std::vector<SceneObject*>& objects, float size) {
    for (const SceneObject* o : objects)
        if (std::abs(o->local_scale().x - size) > 1e-3f) return false;
    return !objects.empty();
}

// Runs frames until `ready` holds; false if `limit` seconds pass first.
inline bool run_until(ShapeGame& g, const std::function<bool()>& ready, double limit = 20) {
    const double end = g.scene_time() + limit;
    while (!ready()) {
        if (g.scene_time() > end) return false;
        g.frame();
    }
    return true;
}

inline Vec2 screen_at(ShapeGame& g, Vec3 world) {
    const Vec3 s = g.engine->main_camera().world_to_screen(world);
    return {s.x, s.y};
}

// Presses at the piece's centre and holds it over the world point `over`: the pointer moves
// there and stays down for `frames` frames (contacts need a physics step).
inline void hold_over(ShapeGame& g, SceneObject& piece, Vec3 over, int frames = 4) {
    g.press(g.screen_of(piece));
    g.frame();
    g.move(screen_at(g, over));
    g.frames(frames);
}

// Drags `piece` over `over`, lets go, and reports whether `placed` rose by one meanwhile.
inline ::testing::AssertionResult place(ShapeGame& g, SceneObject& piece, Vec3 over,
                                        const int& placed) {
    const int before = placed;
    const std::string name = piece.name();
    hold_over(g, piece, over);
    g.release();
    g.frame();
    if (placed != before + 1) return ::testing::AssertionFailure() << name << " was not placed";
    return ::testing::AssertionSuccess();
}

// Game 3: where a box shows its picture (its pivot is at its bottom edge).
inline Vec3 box_middle(const SceneObject& box) {
    const Vec3 p = box.position();
    return {p.x, p.y + 1.7f * box.local_scale().y, p.z};
}

inline std::vector<SceneObject*> game3_boxes(ShapeGame& g) {
    return copies(g, [](const SceneObject& o) { return o.name().rfind("box_shape_", 0) == 0; });
}

inline std::vector<SceneObject*> game4_pieces(ShapeGame& g) {
    return in_row(g, 300);
}
// Game 4's lower row, the gap among it.
inline std::vector<SceneObject*> game4_row(ShapeGame& g) {
    return copies(g, [](const SceneObject& o) {
        const std::string& n = o.name();
        return n.size() > 7 && n.compare(n.size() - 7, 7, "_missed") == 0;
    });
}
inline std::vector<SceneObject*> game6_pieces(ShapeGame& g) {
    return in_row(g, 300);
}

inline std::vector<SceneObject*> game7_fruits(ShapeGame& g) {
    return copies(g, [](const SceneObject& o) { return o.name().rfind("fruit_", 0) == 0; });
}

// Plays one round of game `n` (3, 4, 6 or 7) from the scene's start: waits for the pieces and
// drags each one the round needs onto its target.
inline ::testing::AssertionResult play_round(ShapeGame& g, int n) {
    using shell::General;
    switch (n) {
        case 3: {
            if (!run_until(g, [&] {
                    return game3_boxes(g).size() == 3 && grown({game3_boxes(g)[2]}, 20);
                }))
                return ::testing::AssertionFailure() << "the boxes never came";
            for (SceneObject* piece : in_row(g, -100)) {
                auto result = place(g, *piece, box_middle(g.object("box_" + piece->name())),
                                    General::Game_3_Current_Shape);
                if (!result) return result;
            }
            return ::testing::AssertionSuccess();
        }
        case 4: {
            if (!run_until(
                    g, [&] { return game4_pieces(g).size() == 3 && grown(game4_pieces(g), 30); }))
                return ::testing::AssertionFailure() << "the pieces never came";
            SceneObject& answer =
                *game4_pieces(g).at(static_cast<std::size_t>(General::Game_4_Position - 1));
            SceneObject& gap = *game4_row(g).at(static_cast<std::size_t>(General::Game_4_Position));
            return place(g, answer, gap.position(), General::Game_4_Current_Shape);
        }
        case 6: {
            if (!run_until(
                    g, [&] { return game6_pieces(g).size() == 3 && grown(game6_pieces(g), 30); }))
                return ::testing::AssertionFailure() << "the pieces never came";
            const std::string answer = General::Game_6_Current_Shape;
            SceneObject* piece = nullptr;
            for (SceneObject* p : game6_pieces(g))
                if (p->name() == answer) piece = p;
            const int placed_before = General::Played;
            if (!piece)
                return ::testing::AssertionFailure() << "no piece shows the answer " << answer;
            hold_over(g, *piece, g.object("question_" + answer).position());
            g.release();
            g.frame();
            if (!g.exists("PrefabReward") && General::Played == placed_before)
                return ::testing::AssertionFailure() << "the answer " << answer << " was not taken";
            return ::testing::AssertionSuccess();
        }
        case 7: {
            if (!run_until(
                    g, [&] { return game7_fruits(g).size() == 3 && grown(game7_fruits(g), 30); }))
                return ::testing::AssertionFailure() << "the fruits never came";
            for (SceneObject* fruit : game7_fruits(g)) {
                const std::string colour = fruit->name().substr(std::string("fruit_").size());
                auto result = place(g, *fruit, g.object("box_" + colour).position(),
                                    General::Game_7_Current_Fruit);
                if (!result) return result;
            }
            return ::testing::AssertionSuccess();
        }
        default:
            return ::testing::AssertionFailure() << "no Game " << n;
    }
}

}  // namespace pk::testing::shapes
