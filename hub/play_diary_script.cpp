// The diary page: its texts in the device's language, the week on screen and the question
// before deleting. What the rows show and where the blocks go are in diary_page_*.cpp.
#include "hub/play_diary_script.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "engine/layout_rect.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "hub/diary_button_script.h"
#include "hub/diary_labels.h"
#include "hub/diary_page.h"
#include "hub/labels.h"
#include "shell/parents_choices.h"

namespace pk::hub {

namespace {

// Runs the diary page around two values: today_, and monday_, the first day of the week shown.
// on_start writes the fixed texts, builds the page, mirrors it for right-to-left languages, then
// fills it and lays it out. Changing the week and refreshing both go through ShowWeek, which keeps
// monday_ in range and fills again. Deleting takes two steps: AskToDelete notes what is meant and
// shows the question, and ConfirmDelete acts on that note.
void set_text(SceneObject& o, const char* text, bool right_to_left) {
    Text& t = o.get<Text>();
    t.text = text;
    t.rtl = right_to_left;
}

// For parts found under the Canvas and not under this component's object; the name must exist
// there.
SceneObject& on_screen(Engine& engine, const char* name) {
    return *engine.find("Canvas")->child(name);
}

}  // namespace

const TypeInfo& PlayDiaryScript::describe() {
    static const TypeInfo info = pk::describe<PlayDiaryScript>("PlayDiaryScript")
                                     .method("Refresh", &PlayDiaryScript::Refresh)
                                     .method("ConfirmDelete", &PlayDiaryScript::ConfirmDelete)
                                     .method("CancelDelete", &PlayDiaryScript::CancelDelete)
                                     .build();
    return info;
}

void PlayDiaryScript::on_start() {
    const std::string& language = engine().language();
    const bool rtl = is_right_to_left(language);
    const DiaryLabels& labels = diary_labels(language);
    set_text(on_screen(engine(), "diary_title"), labels.title, rtl);
    set_text(on_screen(engine(), "diary_note"), labels.only_here, rtl);
    set_text(*object().child("week_panel/nothing"), labels.nothing, rtl);
    set_text(*object().child("most_panel/most_title"), labels.most_played, rtl);
    set_text(*object().child("toys_panel/toys_title"), labels.toys_won, rtl);
    set_text(*on_screen(engine(), "diary_confirm").child("question"), labels.confirm, rtl);

    diary_page::build(engine(), object());
    if (rtl) {
        diary_page::mirror(object());
        diary_page::mirror(on_screen(engine(), "diary_confirm"));
        // Earlier weeks lie to the right when reading right to left.
        std::swap(object().child("week_panel/week_previous")->get<Sprite>().picture,
                  object().child("week_panel/week_next")->get<Sprite>().picture);
    }
    // Both days must be set before fill reads them. The page opens on the current week.
    today_ = day_number(engine().local_time());
    monday_ = monday_of(today_);
    fill();
    lay_out();
}

void PlayDiaryScript::on_frame() {
    // The window may change its shape while the page is shown.
    if (engine().find("Canvas")->get<Canvas>().size() != laid_out_for_) lay_out();
}

void PlayDiaryScript::ShowWeek(int weeks) {
    const int this_monday = monday_of(today_);
    const int earliest = earliest_monday(engine().diary().visits(), this_monday);
    // With this Monday as day 700 and the earliest as 686, one week back from 700 gives 693, three
    // back give 679, held at 686, and one forward gives 707, held at 700.
    monday_ = std::clamp(monday_ + 7 * weeks, earliest, this_monday);
    fill();
}

void PlayDiaryScript::Refresh() {
    // Zero weeks keeps the week but clamps it again, since deleting visits can move the earliest
    // Monday past the one shown.
    ShowWeek(0);
}

void PlayDiaryScript::AskToDelete(bool stop_keeping) {
    // Kept until the question is answered: true also turns the diary off, false only clears it.
    stop_keeping_ = stop_keeping;
    on_screen(engine(), "diary_confirm").set_active(true);
}

void PlayDiaryScript::ConfirmDelete() {
    if (stop_keeping_) {
        shell::set_choice(engine(), shell::kDiaryOn, false);  // deletes it too
    } else {
        engine().diary().clear();
    }
    CancelDelete();
    // The choice may just have been changed from here and not by that button's own press, so it is
    // told to show it again.
    object().child("choice_keep")->get<DiaryButtonScript>().ShowChoice();
    Refresh();
}

void PlayDiaryScript::CancelDelete() {
    on_screen(engine(), "diary_confirm").set_active(false);
}

void PlayDiaryScript::fill() {
    const int this_monday = monday_of(today_);
    const auto& visits = engine().diary().visits();
    const DiaryWeek week = diary_week(visits, monday_);
    // The two comparisons tell whether an earlier and a later week can be reached; in the current
    // week the second is false.
    diary_page::fill(engine(), object(),
                     {week, today_, earliest_monday(visits, this_monday) < monday_,
                      monday_ < this_monday, is_right_to_left(engine().language())});
}

void PlayDiaryScript::lay_out() {
    // Remembering the size lets on_frame lay out again only after the next change.
    laid_out_for_ = engine().find("Canvas")->get<Canvas>().size();
    diary_page::lay_out(engine(), laid_out_for_, is_right_to_left(engine().language()));
}

}  // namespace pk::hub
