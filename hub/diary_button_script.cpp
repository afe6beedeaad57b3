// The diary page's buttons. Keeping the diary is switched off only after the same question
// as deleting it, since switching it off deletes what it kept.
#include "hub/diary_button_script.h"

#include <cstring>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "hub/diary_labels.h"
#include "hub/labels.h"
#include "hub/play_diary_script.h"
#include "shell/parents_choices.h"

namespace pk::hub {

namespace {

// Runs the diary page's buttons with one component that tells them apart by object name. kChoices
// ties a choice button to its stored setting and its label; on_start writes the label and
// ShowChoice draws the switch from the stored value. on_press turns the name into a scene change,
// a flipped setting or a call on the page's PlayDiaryScript, which handles the weeks and the
// delete question.
struct Choice {
    const char* button;
    const char* key;  // null for the button that deletes
    // A pointer to member, because the set of labels is known only once the language is: on_start
    // applies it to that language's labels.
    const char* DiaryLabels::*label;
};
constexpr Choice kChoices[] = {{"choice_music", shell::kMusicOn, &DiaryLabels::music},
                               {"choice_sounds", shell::kSoundsOn, &DiaryLabels::sounds},
                               {"choice_keep", shell::kDiaryOn, &DiaryLabels::keep},
                               {"choice_delete", nullptr, &DiaryLabels::erase}};

// Null for buttons outside the table, such as "week_next", so callers test the result first.
const Choice* choice_of(const std::string& name) {
    for (const Choice& c : kChoices)
        if (name == c.button) return &c;
    return nullptr;
}

PlayDiaryScript& page(Engine& engine) {
    return engine.find("diary_page")->get<PlayDiaryScript>();
}

}  // namespace

const TypeInfo& DiaryButtonScript::describe() {
    static const TypeInfo info = pk::describe<DiaryButtonScript>("DiaryButtonScript").build();
    return info;
}

void DiaryButtonScript::on_start() {
    SoundPlayer& player = add_idle_player(object(), "sounds/fx_click_1");
    audio = player.ref_as(&player);
    if (const Choice* c = choice_of(object().name())) {
        Text& label = object().child("label")->get<Text>();
        label.text = diary_labels(engine().language()).*(c->label);
        label.rtl = is_right_to_left(engine().language());
    }
    ShowChoice();
}

void DiaryButtonScript::ShowChoice() {
    const Choice* c = choice_of(object().name());
    // Navigation buttons have no choice and the delete button has no key, so neither has a switch
    // to draw.
    if (!c || !c->key) return;
    object().child("switch")->get<Sprite>().picture =
        shell::choice_on(engine(), c->key) ? "diary/switch_on" : "diary/switch_off";
}

void DiaryButtonScript::on_press() {
    audio->play();
    const std::string& name = object().name();
    if (name == "diary_back") {
        engine().load_scene("ForParentsScene");
    } else if (name == "week_previous") {
        page(engine()).ShowWeek(-1);
    } else if (name == "week_next") {
        page(engine()).ShowWeek(1);
    } else if (name == "choice_delete") {
        // Must be tested before the choice_of branch: this button is in the table too, and its
        // null key would be passed on as a setting.
        page(engine()).AskToDelete(false);
    } else if (name == "choice_keep" && shell::choice_on(engine(), shell::kDiaryOn)) {
        // Applies only while the diary is on. When it is off, the press falls through to the next
        // branch, which switches it on without a question.
        page(engine()).AskToDelete(true);
    } else if (const Choice* c = choice_of(name)) {
        shell::set_choice(engine(), c->key, !shell::choice_on(engine(), c->key));
        // Reads the setting again, so the picture follows what was just stored.
        ShowChoice();
    } else if (name == "delete_yes") {
        page(engine()).ConfirmDelete();
    } else if (name == "delete_no" || name == "confirm_dim") {
        page(engine()).CancelDelete();
    }
}

}  // namespace pk::hub
