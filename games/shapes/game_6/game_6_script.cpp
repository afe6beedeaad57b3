// Game 6's main component: the pattern, the question mark that closes it and the pieces.
#include "games/shapes/game_6/game_6_script.h"

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "games/common/pop_in.h"
#include "shell/character_animation.h"
#include "shell/general.h"

namespace pk::games {

using shell::General;

const TypeInfo& Game_6_Script::describe() {
    static const TypeInfo info = pk::describe<Game_6_Script>("Game_6_Script")
                                     .method("AddFirstCharacter", &Game_6_Script::AddFirstCharacter)
                                     .method("AddDragCharacter", &Game_6_Script::AddDragCharacter)
                                     .build();
    return info;
}

void Game_6_Script::on_start() {
    FirstShape = General::GetRandomShape(engine());
    do SecondShape = General::GetRandomShape(engine());
    while (SecondShape == FirstShape);
    General::Game_6_Current_Shape = FirstShape;
    General::Game_4_Position = engine().random().range(1, 3);
    SceneObject& question = *engine().find("question");
    // Pulses between its laid-out size and 45 from the start.
    engine().tweens().start(question, scale_to({45, 45, std::nullopt})
                                          .over(0.5f)
                                          .eased(Ease::Linear)
                                          .looping(TweenLoop::PingPong));
    // The pieces find the question mark by the answer's name.
    question.set_name("question_" + FirstShape);
    for (int position = 1; position <= 4; ++position) AddFirstCharacter(position);
    for (int position = 1; position <= 3; ++position) AddDragCharacter(position);
}

void Game_6_Script::AddFirstCharacter(int position) {
    const float delay = static_cast<float>(position) * 0.3f;
    SceneObject& shape =
        pop_in_copy(*engine().find("shape_temp"), *engine().find("Canvas"),
                    {static_cast<float>(position * 130 - 400), 100}, 30, delay, "sounds/fx_pop_3");
    const std::string& kind = position % 2 == 1 ? FirstShape : SecondShape;
    shape.get<Sprite>().picture = "shapes/" + kind;
    shape.set_name(kind);
    // The pattern is the puzzle, never a piece.
    shape.get<CircleCollider>().enabled = false;
    shell::CharacterAnimationScript::RandomAnimationShape(shape);
}

void Game_6_Script::AddDragCharacter(int position) {
    // The pieces follow the pattern by two seconds.
    const float delay = static_cast<float>(position) * 0.3f + 2;
    SceneObject& shape =
        pop_in_copy(*engine().find("shape_temp"), *engine().find("Canvas"),
                    {static_cast<float>(position * 200 - 400), 300}, 30, delay, "sounds/fx_pop_1");
    std::string kind = FirstShape;
    if (position != General::Game_4_Position) {
        // Only the answer's column shows A; the others may show B.
        do kind = General::GetRandomShape(engine());
        while (kind == FirstShape);
    }
    shape.get<Sprite>().picture = "shapes/" + kind;
    shape.set_name(kind);
    shell::CharacterAnimationScript::RandomAnimationShape(shape);
}

}  // namespace pk::games
