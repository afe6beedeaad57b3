// Looks into a running Game 2 and plays it as a child would: the row of pieces, the shadow
// on screen, and a drag of a piece onto a shadow. Shared by the Game 2 and full-run tests.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "games/shape_game_fixture.h"

namespace pk::testing::game2 {

inline bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

inline SceneObject& canvas(ShapeGame& g) {
    return g.object("Canvas");
}

// The five pieces of the round, in row order (left to right).
inline std::vector<SceneObject*> pieces(ShapeGame& g) {
    std::vector<SceneObject*> out;
    for (SceneObject* c : canvas(g).children()) {
        if (c->alive() && c->name().rfind("shape_", 0) == 0 && c->name() != "shape_temp" &&
            !ends_with(c->name(), "_shadow")) {
            out.push_back(c);
        }
    }
    return out;
}

// The shadow shown now: the newest one (a matched shadow lingers for half a second).
inline SceneObject* current_shadow(ShapeGame& g) {
    SceneObject* found = nullptr;
    for (SceneObject* c : canvas(g).children())
        if (c->alive() && ends_with(c->name(), "_shadow")) found = c;
    return found;
}

inline std::string kind_of_shadow(const SceneObject& shadow) {
    return shadow.name().substr(0, shadow.name().size() - std::string("_shadow").size());
}

// A piece still waiting in the row (matched pieces sit on the shadow's place, shrunk).
inline bool in_row(const SceneObject& piece) {
    return std::abs(piece.local_position().y - 100) < 1e-3f;
}

// Presses at the piece's centre, jumps the pointer to `to` (screen) and keeps holding.
inline void grab_and_jump(ShapeGame& g, SceneObject& piece, Vec2 to) {
    g.press(g.screen_of(piece));
    g.frame();
    g.move(to);
    g.frame();
}

// Runs until the round's next shadow is on screen and grown (or `limit` seconds pass).
inline SceneObject* wait_for_shadow(ShapeGame& g, int placed, double limit = 20) {
    const double end = g.scene_time() + limit;
    while (g.scene_time() < end) {
        if (shell::General::Game_2_Current_Shape == placed)
            if (SceneObject* s = current_shadow(g); s && s->local_scale().x >= 30 - 1e-3f) return s;
        g.frame();
    }
    return nullptr;
}

// Plays the round's placements from the `from`th on; `choose` picks among the row's pieces
// of the shadow's kind.
using Chooser = std::function<SceneObject*(const std::vector<SceneObject*>& candidates)>;
inline ::testing::AssertionResult play_round(ShapeGame& g, const Chooser& choose = {},
                                             int from = 0) {
    for (int placed = from; placed < 5; ++placed) {
        SceneObject* shadow = wait_for_shadow(g, placed);
        if (!shadow) return ::testing::AssertionFailure() << "no shadow for placement " << placed;
        std::vector<SceneObject*> candidates;
        for (SceneObject* p : pieces(g))
            if (p->name() == kind_of_shadow(*shadow) && in_row(*p)) candidates.push_back(p);
        if (candidates.empty())
            return ::testing::AssertionFailure() << "no piece for " << shadow->name();
        SceneObject& piece = choose ? *choose(candidates) : *candidates.front();
        grab_and_jump(g, piece, g.screen_of(*shadow));
        g.release();
        g.frame();
        if (shell::General::Game_2_Current_Shape != placed + 1)
            return ::testing::AssertionFailure()
                   << piece.name() << " did not match " << shadow->name();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace pk::testing::game2
