// The choices a parent makes behind the gate, kept in the settings store and applied from
// the start of every run: music and sound effects heard or not (the map's music button
// still pauses and plays the map music as before), and whether the play diary is kept.
#pragma once

#include "engine/engine.h"

namespace pk::shell {

// Settings-store keys; 0 = off, 1 or absent = on.
inline constexpr const char* kMusicOn = "MusicOn";
inline constexpr const char* kSoundsOn = "SoundsOn";
inline constexpr const char* kDiaryOn = "DiaryOn";

bool choice_on(Engine& engine, const char* key);
// Stores the choice and applies it at once. Switching the diary off deletes what it kept.
void set_choice(Engine& engine, const char* key, bool on);
// Applies every stored choice (start-up).
void apply_parents_choices(Engine& engine);

}  // namespace pk::shell
