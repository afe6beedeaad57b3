// Parents' choices: one key each, applied to the engine's sound and to the diary.
#include "shell/parents_choices.h"

#include <cstring>

namespace pk::shell {

namespace {

void apply(Engine& engine, const char* key, bool on) {
    if (std::strcmp(key, kMusicOn) == 0) {
        engine.set_heard(SoundKind::Music, on);
    } else if (std::strcmp(key, kSoundsOn) == 0) {
        engine.set_heard(SoundKind::Effect, on);
    } else if (std::strcmp(key, kDiaryOn) == 0 && !on) {
        // Also at every start: what a refused write left on the disk goes then.
        engine.diary().clear();
    }
}

}  // namespace

bool choice_on(Engine& engine, const char* key) {
    return engine.settings().get_int(key, 1) != 0;
}

void set_choice(Engine& engine, const char* key, bool on) {
    engine.settings().set_int(key, on ? 1 : 0);
    apply(engine, key, on);
}

void apply_parents_choices(Engine& engine) {
    for (const char* key : {kMusicOn, kSoundsOn, kDiaryOn})
        apply(engine, key, choice_on(engine, key));
}

}  // namespace pk::shell
