// The gate of the more-games page, shared by both more-games components: a panel that is
// open at scale 45 and closed at scale 0, with three answer buttons whose names are fixed here
// and in the page's layout.
#pragma once

#include <string>

namespace pk {
class Engine;
}

namespace pk::hub {

inline constexpr const char* kMoreGamesGate = "MoreGames_nav_menu";
inline constexpr const char* kMoreGamesCorrectAnswer = "MoreGames_answer_1";
inline constexpr const char* kMoreGamesWrongAnswerA = "MoreGames_answer_2";
inline constexpr const char* kMoreGamesWrongAnswerB = "MoreGames_answer_3";

bool is_more_games_answer(const std::string& name);
void open_more_games_gate(Engine& engine);
void close_more_games_gate(Engine& engine);

}  // namespace pk::hub
