// The hint hand is the one object the games look up before using: a scene may leave it out.
#include "games/common/hint_hand.h"

namespace pk::games {

namespace {
// Where the finger of "ui/hand_click" points, from its pivot, at scale 1.
constexpr Vec2 kFingertip{-0.12f, -1.84f};
}  // namespace

void hide_hint_hand(Engine& engine) {
    if (ObjectRef hand = engine.find("hand_click")) hand->set_active(false);
}

void point_hint_hand(Engine& engine, Vec3 from, Vec3 to, float seconds, float delay) {
    ObjectRef hand = engine.find("hand_click");
    if (!hand) return;
    const Vec3 tip{kFingertip.x * kHintHandScale, kFingertip.y * kHintHandScale, 0};
    hand->set_position(from - tip);
    const Vec3 end = to - tip;
    engine.tweens().start(*hand, move_to({end.x, end.y, std::nullopt})
                                     .over(seconds)
                                     .after(delay)
                                     .eased(Ease::Linear)
                                     .looping(TweenLoop::Restart));
}

}  // namespace pk::games
