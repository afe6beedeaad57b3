// A new sum each time a gate opens.
#include "hub/gate_sum_script.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/text.h"

namespace pk::hub {

namespace {
// Two two-digit numbers: quick for an adult, out of reach for a child of two to five.
constexpr int kLowest = 11, kBeyondHighest = 30;
// Wrong answers sit near the right one, so a guess by size does not give it away.
const int kMisses[] = {-10, -2, -1, 1, 2, 10};
// Closed gates are parked far away or shrunk to nothing.
constexpr float kParkedBeyond = 2500;
}  // namespace

const TypeInfo& GateSumScript::describe() {
    static const TypeInfo info = pk::describe<GateSumScript>("GateSumScript")
                                     .field("answers", &GateSumScript::answers)
                                     .field("question", &GateSumScript::question)
                                     .field("answerLabel", &GateSumScript::answerLabel)
                                     .method("NewQuestion", &GateSumScript::NewQuestion)
                                     .build();
    return info;
}

void GateSumScript::on_start() {
    places_.clear();
    for (const std::string& name : answers)
        places_.push_back(object().child(name)->local_position());
    NewQuestion();
    was_in_view_ = in_view();
}

void GateSumScript::on_frame() {
    const bool now = in_view();
    if (now && !was_in_view_) NewQuestion();
    was_in_view_ = now;
}

bool GateSumScript::in_view() const {
    const Vec3 p = object().position();
    const Vec3 s = object().lossy_scale();
    return std::fabs(p.x) < kParkedBeyond && std::fabs(p.y) < kParkedBeyond &&
           std::fabs(s.x) > 1e-3f;
}

void GateSumScript::NewQuestion() {
    Random& random = engine().random();
    const int a = random.range(kLowest, kBeyondHighest);
    const int b = random.range(kLowest, kBeyondHighest);
    object().child(question)->get<Text>().text =
        std::to_string(a) + " + " + std::to_string(b) + " = ?";

    std::vector<int> misses(std::begin(kMisses), std::end(kMisses));
    random.shuffle_by_keys(misses);
    std::vector<Vec3> places = places_;
    random.shuffle_by_keys(places);
    for (std::size_t i = 0; i < answers.size() && i < places.size(); ++i) {
        SceneObject& button = *object().child(answers[i]);
        const int value = i == 0 ? a + b : a + b + misses[i - 1];
        button.child(answerLabel)->get<Text>().text = std::to_string(value);
        button.set_local_position(places[i]);
    }
}

}  // namespace pk::hub
