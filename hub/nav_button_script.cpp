// Navigation buttons, the parents' gate, map paging and the music switch.
#include "hub/nav_button_script.h"

#include "engine/engine.h"
#include "engine/text.h"
#include "hub/labels.h"
#include "shell/general.h"

namespace pk::hub {

using shell::General;

namespace {

// Runs the navigation buttons by object name: on_start sets up sound, motion and caption, and
// on_press picks the action. The gate works across several buttons: OpenGate raises
// General::ParentalControlOn and writes the target scene into the correct-answer button's
// component, and a press on that button closes the gate and loads the scene. The music switch
// keeps General::isMusicPlaying in step with the player.
constexpr const char* kIntroScene = "IntroScene";
// A closed gate is moved here, well outside the 1200-wide map pages, and is not deactivated.
constexpr Vec3 kGateParked{5000, 5000, 5000};
constexpr float kMapPageWidth = 1200;

// The two map pages slide together, a page apart; the first page ends at `first_page_x`.
void slide_map_pages(Engine& engine, float first_page_x) {
    // With -1200, Map1 ends at -1200 and Map2 at 0; with 0, Map1 ends at 0 and Map2 at 1200. The
    // targets are absolute, so a repeated press cannot push the pages further.
    engine.tweens().start(*engine.find("Map1"),
                          move_to({first_page_x, 0, {}}).over(0.7f).eased(Ease::Linear).in_local());
    engine.tweens().start(
        *engine.find("Map2"),
        move_to({first_page_x + kMapPageWidth, 0, {}}).over(0.7f).eased(Ease::Linear).in_local());
}

void set_label_text(Engine& engine, SceneObject& target, const char* text) {
    Text& label = target.get<Text>();
    label.text = text;
    label.rtl = is_right_to_left(engine.language());
}

}  // namespace

const TypeInfo& NavButtonScript::describe() {
    static const TypeInfo info = pk::describe<NavButtonScript>("NavButtonScript")
                                     .field("ParentNextScene", &NavButtonScript::ParentNextScene)
                                     .build();
    return info;
}

void NavButtonScript::on_start() {
    SoundPlayer& player = add_idle_player(object(), "sounds/fx_click_1");
    audio = player.ref_as(&player);

    const std::string& name = object().name();
    if (engine().active_scene() == kIntroScene) {
        engine().tweens().start(object(), scale_by({1.1f, 1.1f, {}})
                                              .looping(TweenLoop::PingPong)
                                              .over(1.0f)
                                              .eased(Ease::OutSine));
    }
    if (name == "moregames") {
        // Keeps the button unseen through the 1.5 s delay; without it the laid-out size would show
        // before the growth to 25 begins.
        object().set_local_scale({0, 0, 0});
        engine().tweens().start(object(),
                                scale_to({25, 25, {}}).over(0.5f).after(1.5f).eased(Ease::OutSine));
    }
    SetLabel();
}

void NavButtonScript::SetLabel() {
    const std::string& name = object().name();
    const MapLabels& labels = labels_for(engine().language());
    if (name == "moregames") {
        set_label_text(engine(), *engine().find("txtMoreGames"), labels.more_games);
    } else if (name == "nav_forparents") {
        set_label_text(engine(), object(), labels.for_parents);
    } else if (name == "nav_menu_close") {
        set_label_text(engine(), *engine().find("txtParentalControl"), labels.parental);
    }
}

void NavButtonScript::on_press() {
    audio->play();
    // Tested before the names, so none of the branches below runs in the start-up scene.
    if (engine().active_scene() == kIntroScene) {
        engine().load_scene_in_background("MainScene");
        return;
    }

    const std::string& name = object().name();
    if (name == "nav_back") {
        // Reported before the load is asked for, while the active scene and its time are still
        // those of the game being left.
        engine().usage().report(
            {engine().active_scene(), {{"TimePlayed", engine().time_since_scene_load()}}});
        engine().load_scene_in_background("MainScene");
    } else if (name == "moregames") {
        OpenGate("MoreGames");
    } else if (name == "nav_forparents") {
        OpenGate("ForParentsScene");
    } else if (name == "nav_menu_close" || name == kGateWrongAnswerA || name == kGateWrongAnswerB) {
        CloseGate();
    } else if (name == kGateCorrectAnswer) {
        CloseGate();
        // Read from this button's own component, where OpenGate left the target.
        engine().load_scene(ParentNextScene);
    } else if (name == "nav_next_map") {
        slide_map_pages(engine(), -kMapPageWidth);
    } else if (name == "nav_previous_map") {
        slide_map_pages(engine(), 0);
    } else if (name == "nav_music") {
        SoundPlayer& music = engine().find("Animal_Magic_Purple_Planet_Music")->get<SoundPlayer>();
        // The player's real state decides the direction, and the flag records the choice for later
        // scene starts and game launches.
        if (music.is_playing()) {
            General::isMusicPlaying = false;
            music.pause();
        } else {
            General::isMusicPlaying = true;
            music.play();
        }
    }
}

void NavButtonScript::OpenGate(const std::string& target) {
    // While the gate is open a further press changes nothing, so the first target stays and the
    // opening motion is not restarted.
    if (General::ParentalControlOn) return;
    General::ParentalControlOn = true;
    SceneObject& gate = *engine().find("nav_parental");
    gate.set_local_position({0, 0, 0});
    engine().tweens().start(*gate.child("square"), fade_from(0).over(0.3f).eased(Ease::Linear));
    SceneObject& menu = *gate.child("nav_menu");
    engine().tweens().start(menu,
                            move_from({{}, -500, {}}).over(0.3f).eased(Ease::Linear).in_local());
    engine().tweens().start(menu, rotate_from(60).over(0.3f).eased(Ease::Linear).in_local());
    // Written to the other button's component because that one does the loading: "moregames"
    // leaves "MoreGames" there.
    engine().find(kGateCorrectAnswer)->get<NavButtonScript>().ParentNextScene = target;
}

void NavButtonScript::CloseGate() {
    // Right and wrong answers both lower the flag; left raised, it would make OpenGate return at
    // once until the map starts anew.
    General::ParentalControlOn = false;
    engine().find("nav_parental")->set_local_position(kGateParked);
}

}  // namespace pk::hub
