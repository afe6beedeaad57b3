// Game 5's round set-up: the intro shot, the wished juice, then the think bubble, the hint
// and the fruits popping in, all offset by the intro's length.
#include "games/other/game_5/game_5_script.h"

#include <array>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "games/common/hint_hand.h"
#include "games/common/intro_camera.h"
#include "games/other/game_5/juice_colours.h"
#include "shell/general.h"

namespace pk::games {

namespace {
// Draws one of five juices as the round's wish, publishes its name in shared state and tints the
// glass with it, then schedules every entrance in a single pass of on_start. Nothing here waits
// for anything else: each tween and sound routine carries its own delay counted from the start, so
// waittime must be settled before any of them is created. The fruits' growth and the pops run from
// separate tables.
struct FruitEntrance {
    const char* name;
    float scale;
    float delay;  // after the intro
};
constexpr std::array<FruitEntrance, 5> kFruits{{
    {"fruit_red", 30, 0.5f},
    {"fruit_green", 34, 0.8f},
    {"fruit_yellow", 40, 1.1f},
    {"fruit_blue", 30, 1.4f},
    {"fruit_orange", 30, 1.8f},
}};
// One pop per fruit, and a last one with the think bubble.
constexpr std::array<float, 6> kPopDelays{0.5f, 0.8f, 1.2f, 1.6f, 1.9f, 2.5f};
// Shared by the bubble's tween and the hint hand, and equal to the last entry of kPopDelays;
// change them together or the final pop drifts from the bubble.
constexpr float kBubbleDelay = 2.5f;
}  // namespace

const TypeInfo& Game_5_Script::describe() {
    static const TypeInfo info = pk::describe<Game_5_Script>("Game_5_Script")
                                     .method("SwitchCameras", &Game_5_Script::SwitchCameras)
                                     .build();
    return info;
}

void Game_5_Script::on_start() {
    // Comes first because every later delay adds waittime. With the intro the bubble starts at 4.5
    // + 2.5 = 7 s, without it at 2.5 s.
    if (!start_intro_camera(*this, waittime)) waittime = 0;

    // The draw must stay within 0 to 4, the indices of the juice table, whose lookup is
    // bounds-checked.
    const std::string wish = juice_colour_name(engine().random().range(0, 5));
    // The name is the key for the rest of the round: it selects the glass colour and, after
    // "fruit_", the object the hint hand starts from.
    shell::General::Game_5_Current_Color = wish;
    engine().find("glass_temp")->child("glass_liquid")->get<Sprite>().colour = juice_colour(wish);

    SceneObject& bubble = *engine().find("think_bubble");
    bubble.set_local_scale({0, 0, 0});
    engine().tweens().start(bubble, scale_to({40, 40, std::nullopt})
                                        .over(0.7f)
                                        .after(waittime + kBubbleDelay)
                                        .eased(Ease::OutElastic)
                                        .in_local());

    // The hand is optional, unlike the other objects looked up here, which the scene must contain.
    if (ObjectRef hand = engine().find("hand_click")) {
        hand->set_local_scale({0, 0, 0});
        engine().tweens().start(*hand, scale_to({kHintHandScale, kHintHandScale, std::nullopt})
                                           .over(1)
                                           .after(waittime + kBubbleDelay)
                                           .eased(Ease::OutElastic)
                                           .in_local());
        // The hand takes the wished fruit to the juicer, again and again.
        point_hint_hand(engine(), engine().find("fruit_" + wish)->position(),
                        engine().find("juicer_dispenser")->position(), 1.5f,
                        waittime + kBubbleDelay);
    }

    SoundPlayer& pop = add_idle_player(object(), "sounds/fx_pop_3");
    audio = ref_as(&pop);
    // All six routines share the one player stored in audio.
    for (float delay : kPopDelays) start_routine(CoPlayDelayedClip(waittime + delay));

    for (const FruitEntrance& f : kFruits) {
        SceneObject& fruit = *engine().find(f.name);
        // Zero scale keeps the fruit unseen until its delayed tween begins; fruit_blue, for
        // example, starts at 4.5 + 1.4 = 5.9 s after an intro.
        fruit.set_local_scale({0, 0, 0});
        engine().tweens().start(fruit, scale_to({f.scale, f.scale, std::nullopt})
                                           .over(1)
                                           .after(waittime + f.delay)
                                           .eased(Ease::OutElastic)
                                           .in_local());
    }
}

void Game_5_Script::SwitchCameras() {
    switch_to_main_camera(engine());
}

// The delay is taken by value, so each waiting routine keeps its own copy after the loop has moved
// on.
Routine Game_5_Script::CoPlayDelayedClip(float _delay) {
    co_await wait_seconds(_delay);
    audio->play();
}

}  // namespace pk::games
