// Visits of game scenes into the play diary.
#include "progress/visit_diary.h"

#include "shell/general.h"
#include "shell/parents_choices.h"

namespace pk::progress {

// Turns scene changes into diary visits: a scene's name gives its game, a change of game closes
// one visit and opens the next, and each frame may save the time reached.
std::string diary_game_of(const std::string& scene) {
    const std::string prefix = "Game_", suffix = "_Scene";
    // "Game_7_Scene" has 12 characters against 11 for prefix and suffix, so something must stand
    // between them.
    if (scene.size() <= prefix.size() + suffix.size() || scene.rfind(prefix, 0) != 0 ||
        scene.compare(scene.size() - suffix.size(), suffix.size(), suffix) != 0)
        return {};
    std::string number = shell::reward_number(scene);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return {};
    return number;
}

double VisitRecorder::scene_seconds() const {
    return engine_.time_since_scene_load();
}

void VisitRecorder::scene_changing(const std::string& /*from*/, const std::string& to) {
    const std::string next = diary_game_of(to);
    if (!game_.empty()) {
        if (next == game_) {
            // A reload restarts the scene's clock: 40 s carried and 10 s shown make 50.
            carried_ += scene_seconds();
            return;
        }
        engine_.diary().end_visit(visit_seconds());
        game_.clear();
    }
    // The choice is read only here, so an open visit continues through reloads.
    if (next.empty() || !shell::choice_on(engine_, shell::kDiaryOn)) return;
    engine_.diary().begin_visit(next, engine_.local_time());
    game_ = next;
    carried_ = 0;
    written_ = 0;
}

void VisitRecorder::frame() {
    if (game_.empty() || visit_seconds() < written_ + kWriteEvery) return;
    written_ = visit_seconds();
    engine_.diary().reached(written_);
}

}  // namespace pk::progress
