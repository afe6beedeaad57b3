// Opening and closing the more-games gate.
#include "hub/more_games_gate.h"

#include "engine/engine.h"

namespace pk::hub {

// Opens and closes the gate by scale alone, so the panel stays in the scene, and recognises its
// three answer buttons by exact name.
bool is_more_games_answer(const std::string& name) {
    return name == kMoreGamesCorrectAnswer || name == kMoreGamesWrongAnswerA ||
           name == kMoreGamesWrongAnswerB;
}

void open_more_games_gate(Engine& engine) {
    engine.find(kMoreGamesGate)->set_local_scale({45, 45, 45});
}

void close_more_games_gate(Engine& engine) {
    engine.find(kMoreGamesGate)->set_local_scale({0, 0, 0});
}

}  // namespace pk::hub
