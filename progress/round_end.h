// How a game ends a round. Every game uses one of these two forms; none writes it again.
// The reward panel is also shown alone, by the find games from their fourth find on.
#pragma once

#include <string>

#include "engine/engine.h"

namespace pk::progress {

// Counts the round (General.Played + 1) and lets the round counter "Played" show it.
void count_round(Engine& engine);

// Counts the round unless the game's toy was already won; at the fourth round the counter
// takes over, otherwise the reward panel comes up and its star loads `next_scene`
// (the active scene to replay the game, or "MainScene"). A game whose finished round is a
// thing to look at (boxes filled, fish in their bowls) gives the child `beat_seconds` to see
// it before the panel covers it.
void count_round_with_reward_panel(Engine& engine, const std::string& next_scene,
                                   double beat_seconds = 0);

// The beat that the games of a finished sight leave before the panel.
inline constexpr double kLookAtItBeat = 1.5;

// The reward panel under "Canvas"; its star loads `next_scene`.
void show_reward_panel(Engine& engine, const std::string& next_scene);

}  // namespace pk::progress
