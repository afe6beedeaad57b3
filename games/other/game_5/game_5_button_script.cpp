// Game 5's fruit: lifted off its shadow, judged at the juicer during the drag, and home again
// on release (a taken fruit's home is the glass, where it arrives invisible).
#include "games/other/game_5/game_5_button_script.h"

#include "engine/animation_player.h"
#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "games/other/game_5/juice_colours.h"
#include "progress/round_end.h"
#include "shell/character_animation.h"
#include "shell/effects.h"
#include "shell/general.h"

namespace pk::games {

namespace {
constexpr Vec3 kSoundPoint{0, 0, -10};
constexpr Colour kShadowLifted{0, 0, 0, 0};
constexpr Colour kShadowDown{0.5f, 0.5f, 0.5f, 0.5f};
constexpr std::size_t kShadowChild = 0;
}  // namespace

const TypeInfo& Game_5_Button_Script::describe() {
    static const TypeInfo info = pk::describe<Game_5_Button_Script>("Game_5_Button_Script").build();
    return info;
}

// The juicer's mouth takes a fruit within 100 canvas units. A taken fruit still follows the
// finger, shrunk to nothing.
Game_5_Button_Script::Game_5_Button_Script()
    : DraggablePiece({.match = Match::Distance,
                      .match_distance = 100,
                      .returns = Return::Always,
                      .follows_when_matched = true,
                      .hides_hint_hand = true,
                      .clip = "sounds/fx_magic_1"}) {}

void Game_5_Button_Script::on_frame() {
    // A scene may show the drink in a toy glass that follows the juice stream's colour.
    if (!engine().find("temp_toy")) return;
    engine().find("temp_glass_liquid")->get<Sprite>().colour =
        engine().find("Particle_Water")->get<Particles>().start_colour;
}

void Game_5_Button_Script::pressed() {
    // A fruit lifted again before its shadow came back keeps it hidden: the fade stops.
    SceneObject& shadow = *object().child(kShadowChild);
    engine().tweens().stop_all(shadow);
    shadow.get<Sprite>().colour = kShadowLifted;
    play_sound_at(engine(), "sounds/fx_pop_1", kSoundPoint, 1);
}

std::vector<SceneObject*> Game_5_Button_Script::targets() {
    return {&*engine().find("juicer_dispenser")};
}

bool Game_5_Button_Script::fits(const SceneObject& /*juicer*/) const {
    return object().name().substr(std::string("fruit_").size()) ==
           shell::General::Game_5_Current_Color;
}

// A wrong fruit leaves the finger at the juicer and flies home, once, as if let go there.
void Game_5_Button_Script::refused(SceneObject& /*juicer*/) {
    leave_finger();
    fly_home();
    let_go();
}

void Game_5_Button_Script::let_go() {
    // A fade "from" 0 would take its from value only when its delay has passed, showing the
    // shadow at once and blinking it off at 0.6 s; so it waits at alpha 0 and fades in to the
    // shadow's colour.
    SceneObject& shadow = *object().child(kShadowChild);
    shadow.get<Sprite>().colour = {kShadowDown.r, kShadowDown.g, kShadowDown.b, 0};
    engine().tweens().start(shadow,
                            fade_to(kShadowDown.a).over(0.1f).after(0.6f).eased(Ease::Linear));
}

void Game_5_Button_Script::matched(SceneObject& /*juicer*/) {
    OriginalPosition = engine().find("glass")->local_position();
    SceneObject& liquid = *engine().find("glass_liquid");
    liquid.set_local_position({0, -3, 0});
    engine().tweens().start(
        object(), scale_to({0, 0, std::nullopt}).over(0.3f).eased(Ease::Linear).in_local());

    const Colour juice = juice_colour(shell::General::Game_5_Current_Color);
    liquid.get<Sprite>().colour = juice;
    Particles& stream = engine().find("Particle_Water")->get<Particles>();
    stream.set_start_colour(juice);
    engine().tweens().start(
        liquid, move_to({std::nullopt, 0.0f, std::nullopt}).over(3).eased(Ease::Linear).in_local());
    stream.play();

    shell::star_burst(engine(), object().local_position());
    audio->play();
    play_sound_at(engine(), "sounds/fx_shaker", kSoundPoint, 1);

    shell::CharacterAnimationScript::RandomAnimationShape(*engine().find("glass_temp"));
    shell::CharacterAnimationScript::RandomAnimationBear(*engine().find("Bear"));
    engine().tweens().start(*engine().find("think_bubble"),
                            scale_to({0, 0, std::nullopt}).over(1).after(1).in_local());
    // The juicer shakes until the round end stops it.
    engine().tweens().start(*engine().find("juicer"), scale_by({std::nullopt, 0.98f, std::nullopt})
                                                          .over(0.2f)
                                                          .eased(Ease::Linear)
                                                          .looping(TweenLoop::PingPong)
                                                          .in_local());

    start_routine(StartAnimationDrinking());
    start_routine(NewScene());
}

Routine Game_5_Button_Script::StartAnimationDrinking() {
    co_await wait_seconds(3);
    engine().find("glass_temp")->set_active(false);
    SceneObject& glass = *engine().find("glass");
    SceneObject& bear = *engine().find("Bear");
    const Vec3 to = bear.position();
    engine().tweens().start(glass, move_to({to.x, to.y, to.z}).over(0.7f));
    engine().tweens().start(glass, fade_to(0).over(0.7f).eased(Ease::Linear));
    engine().tweens().start(glass, scale_to({0, 0, std::nullopt}).over(0.7f));
    co_await wait_seconds(0.5);
    bear.get<AnimationPlayer>().play("character_drinking");
}

Routine Game_5_Button_Script::NewScene() {
    co_await wait_seconds(8);
    progress::count_round_with_reward_panel(engine(), engine().active_scene());
    engine().tweens().stop_all(*engine().find("juicer"));
}

}  // namespace pk::games
