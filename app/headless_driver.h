// The headless driver: runs the game without a window at 60 frames per game second and
// follows a script of commands (script.h).
// Tests, and anyone checking the game from outside, play it through this.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/engine_host.h"

namespace pk::app {

// The whole observable state: scene, times, shared state, settings and every object.
nlohmann::ordered_json dump_state(EngineHost& engine);
// A field's value as a scene file writes it; `type` names enumeration members and record
// fields (without it they show as numbers and arrays of values).
nlohmann::ordered_json field_json(const FieldValue& value, const FieldType* type = nullptr);

class HeadlessDriver {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit HeadlessDriver(EngineHost& engine) : engine_(engine) {}
    // Runs one command; false for quit. `screenshot` goes to the handler a window gives;
    // without one (headless) it is logged and skipped.
    bool run(const ScriptCommand& command);
    void on_screenshot(std::function<void(const std::string& file)> save) {
        screenshot_ = std::move(save);
    }
    void wait(float seconds);
    void step_frames(int frames);
    // Screen pixel of an active object's pivot as the screen shows it, on screen or not.
    std::optional<Vec2> screen_of(const std::string& name) const;
    // Where a finger presses `name`: its pivot's pixel, when that is on the screen. Empty
    // otherwise, with the reason in `why`. What the finger then meets is the hit test's affair.
    std::optional<Vec2> finger_point(const std::string& name, std::string& why) const;

private:
    EngineHost& engine_;
    std::function<void(const std::string&)> screenshot_;
};

}  // namespace pk::app
