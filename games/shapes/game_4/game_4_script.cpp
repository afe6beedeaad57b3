// Game 4's main component: the intro shot, the two rows, the gap with its question mark,
// the pinch and the hint hand.
#include "games/shapes/game_4/game_4_script.h"

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "games/common/hint_hand.h"
#include "games/common/intro_camera.h"
#include "games/common/pop_in.h"
#include "shell/character_animation.h"
#include "shell/general.h"

namespace pk::games {

using shell::General;

namespace {
const std::string kMissed = "_missed";
}  // namespace

const TypeInfo& Game_4_Script::describe() {
    static const TypeInfo info = pk::describe<Game_4_Script>("Game_4_Script")
                                     .field("shapeList", &Game_4_Script::shapeList)
                                     .method("SwitchCameras", &Game_4_Script::SwitchCameras)
                                     .method("AddFirstCharacter", &Game_4_Script::AddFirstCharacter)
                                     .method("AddDragCharacter", &Game_4_Script::AddDragCharacter)
                                     .build();
    return info;
}

void Game_4_Script::on_start() {
    if (!start_intro_camera(*this, waittime)) waittime = 0;
    General::Game_4_Position = engine().random().range(1, 3);
    General::Game_4_Current_Shape = 0;
    SoundPlayer& pinch = add_idle_player(object(), "sounds/fx_pinch");
    audio = ref_as(&pinch);
    for (int position = 1; position <= 3; ++position) AddFirstCharacter(position);
    for (int position = 1; position <= 3; ++position) AddDragCharacter(position);
    show_gap();
    audio->play_delayed(waittime + 3.7f);
    // The hint hand is optional, like everywhere.
    if (ObjectRef hand = engine().find("hand_click")) hand->set_local_scale({0, 0, 0});
    start_routine(Hand());
}

void Game_4_Script::SwitchCameras() {
    switch_to_main_camera(engine());
}

void Game_4_Script::show_gap() {
    // As an index into the row, Game_4_Position is the second or third column.
    SceneObject& gap = *row.at(static_cast<std::size_t>(General::Game_4_Position));
    engine().tweens().start(gap, fade_to(0).over(1).eased(Ease::Linear).after(waittime + 2.5f));
    SceneObject& question = *engine().find("question");
    question.set_local_position(gap.local_position());
    question.set_local_scale({0, 0, 0});
    // A move along the mark's own axes is scaled by its size, so the bob starts once it has
    // grown: 0.3 of its size up and down.
    ObjectRef mark = question.ref();
    engine().tweens().start(question, scale_to({50, 50, std::nullopt})
                                          .over(1)
                                          .eased(Ease::OutBounce)
                                          .after(waittime + 3.5f)
                                          .in_local()
                                          .then([mark] {
                                              if (!mark) return;
                                              mark->engine().tweens().start(
                                                  *mark, move_by({{}, 0.3f, {}})
                                                             .over(0.5f)
                                                             .eased(Ease::Linear)
                                                             .looping(TweenLoop::PingPong)
                                                             .in_local());
                                          }));
}

void Game_4_Script::AddFirstCharacter(int position) {
    const float delay = static_cast<float>(position) * 0.3f + waittime;
    SceneObject& shape =
        pop_in_copy(*engine().find("shape_temp"), *engine().find("Canvas"),
                    {static_cast<float>(position * 200 - 400), 100}, 30, delay, "sounds/fx_pop_3");
    const std::string kind = General::GetRandomShape(engine());
    shape.get<Sprite>().picture = "shapes/" + kind;
    shape.set_name(kind + kMissed);
    // The lower row is the puzzle, never a piece.
    shape.get<CircleCollider>().enabled = false;
    shapeList.push_back(shape.name());
    row.push_back(shape.ref());
    shell::CharacterAnimationScript::RandomAnimationShape(shape);
}

void Game_4_Script::AddDragCharacter(int position) {
    // The pieces come after the gap and the question mark.
    const float delay = static_cast<float>(position) * 0.3f + waittime + 4;
    SceneObject& shape =
        pop_in_copy(*engine().find("shape_temp"), *engine().find("Canvas"),
                    {static_cast<float>(position * 200 - 400), 300}, 30, delay, "sounds/fx_pop_1");
    std::string kind;
    if (position == General::Game_4_Position) {
        // As a column number, Game_4_Position is the first or second column: the answer
        // stands one column to the left of the gap.
        const std::string& missing = shapeList.at(static_cast<std::size_t>(position));
        kind = missing.substr(0, missing.size() - kMissed.size());
        answer = shape.ref();
    } else {
        kind = General::GetRandomShape(engine());
    }
    shape.get<Sprite>().picture = "shapes/" + kind;
    shape.set_name(kind);
    shell::CharacterAnimationScript::RandomAnimationShape(shape);
}

Routine Game_4_Script::Hand() {
    co_await wait_seconds(waittime + 4);
    // A press on a piece has put the hand away for good.
    ObjectRef hand = engine().find("hand_click");
    if (!hand) co_return;
    hand->set_local_scale({kHintHandScale, kHintHandScale, kHintHandScale});
    const SceneObject& gap = *row.at(static_cast<std::size_t>(General::Game_4_Position));
    point_hint_hand(engine(), answer->position(), gap.position(), 1.5f, 0);
}

}  // namespace pk::games
