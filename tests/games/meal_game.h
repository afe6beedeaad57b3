// Looks into a running meal game (the pizza template, Game 12, Game 15) and plays it as a
// child would: the pieces waiting in the column, the slots on the meal, and a drag of a
// piece onto a slot. Shared by the meal games' tests.
#pragma once

#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/sprite.h"
#include "games/shape_game_fixture.h"

namespace pk::testing::meal {

inline bool starts_with(const std::string& s, const std::string& head) {
    return s.rfind(head, 0) == 0;
}

// The pieces under "Canvas" whose name starts with `prefix`, oldest first (copies of
// "ingredient_temp", which itself is never counted).
inline std::vector<SceneObject*> pieces(ShapeGame& g, const std::string& prefix) {
    std::vector<SceneObject*> out;
    for (SceneObject* c : g.object("Canvas").children())
        if (c->alive() && starts_with(c->name(), prefix) && c->name() != "ingredient_temp")
            out.push_back(c);
    return out;
}

// The splashes made so far (they clear themselves away after a while).
inline int splashes(ShapeGame& g) {
    return static_cast<int>(pieces(g, "PrefabSplashFx").size());
}

// A slot that can take a piece now: grown and with its collider on.
inline bool open(const SceneObject& slot) {
    return slot.local_scale().x > 0 && slot.get<CircleCollider>().enabled;
}

// Runs frames until every named slot has popped in (grown, its tween done, its collider on),
// or gives up after six seconds.
inline bool wait_until_open(ShapeGame& g, const std::vector<std::string>& slots) {
    for (int i = 0; i < 360; ++i) {
        g.frame();
        bool all = true;
        for (const auto& name : slots) {
            const SceneObject& slot = g.object(name);
            all = all && open(slot) && !g.engine->tweens().any_running(slot);
        }
        if (all) return true;
    }
    return false;
}

// Presses the piece where it is on screen, moves the finger onto `target` and holds it there
// until the target takes the piece (its collider goes off) or for four frames, long enough
// for the physics to see them touch.
inline void drag_onto(ShapeGame& g, SceneObject& piece, const SceneObject& target) {
    g.press(g.screen_of(piece));
    g.frame();
    g.move(g.screen_of(target));
    const Collider* taker = target.find<CircleCollider>();
    const bool open_before = taker && taker->enabled;
    for (int i = 0; i < 4; ++i) {
        g.frame();
        if (open_before && !taker->enabled) break;
    }
}

// A drag onto `target` and the release.
inline void drop_on(ShapeGame& g, SceneObject& piece, const SceneObject& target) {
    drag_onto(g, piece, target);
    g.release();
    g.frame();
}

// True when the piece sits exactly on the slot, turned as the slot is (after the finger has
// let go: a held piece sits under the finger).
inline bool landed_on(const SceneObject& piece, const SceneObject& slot) {
    const Vec3 p = piece.position(), s = slot.position();
    return std::abs(p.x - s.x) < 1e-3f && std::abs(p.y - s.y) < 1e-3f &&
           std::abs(piece.rotation() - slot.rotation()) < 1e-3f;
}

}  // namespace pk::testing::meal
