// The play diary's visits: each stay in a game's scene, from its load until a scene of
// something else comes (the reloads between its rounds belong to it), is kept with its
// game, the local time it began, how long it lasted, the rounds finished and whether its
// toy was won. Nothing is kept while a parent has switched the diary off.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/run_watcher.h"

namespace pk::progress {

// The game a scene holds, as the diary names it (its reward number, "7" for
// "Game_7_Scene"); empty for a scene that is not a game.
std::string diary_game_of(const std::string& scene);

// Follows the run's scenes and writes the visits, also the time an open visit has reached
// every few seconds, so that a crash keeps it too. The program running the engine adds it
// to the engine's watchers.
class VisitRecorder final : public RunWatcher {
public:
    // How often an open visit's time reaches the disk, in seconds of the visit.
    static constexpr double kWriteEvery = 5;

    explicit VisitRecorder(Engine& engine) : engine_(engine) {}
    void scene_changing(const std::string& from, const std::string& to) override;
    void frame() override;

private:
    // The one place the diary reads time: how long the scene on screen has been shown.
    double scene_seconds() const;
    double visit_seconds() const { return carried_ + scene_seconds(); }

    Engine& engine_;
    std::string game_;    // the open visit's game, empty when none
    double carried_ = 0;  // seconds of the visit's scenes already gone
    double written_ = 0;  // visit seconds last written
};

}  // namespace pk::progress
