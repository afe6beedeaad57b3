// The headless driver: runs the game without a window at 60 frames per game second and
// follows a script of commands (wait, press, move, release, tap, load, dump, quit).
// Tests, and anyone checking the game from outside, play it through this.
#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_host.h"

namespace pk::app {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Press,
        PressAt,
        Move,
        MoveAt,
        Release,
        Tap,
        Load,
        Dump,
        Screenshot,
        Quit
    };
    Kind kind;
    std::string text;  // object name, scene name or file
    float x = 0, y = 0;
    int line = 0;
};

// Parses one script line; an empty line or a comment gives nothing. A bad line throws
// std::invalid_argument saying why.
std::optional<ScriptCommand> parse_script_line(const std::string& line, int number);
// Parses a whole script; the first bad line throws std::invalid_argument with its number.
std::vector<ScriptCommand> parse_script(std::istream& in);
// Reads and parses the script file at `path`; a file that cannot be read (a directory, say)
// or a bad line throws std::invalid_argument naming the file.
std::vector<ScriptCommand> read_script_file(const std::string& path);
// The longest single wait a script may ask for, in seconds of game time.
inline constexpr float kMaxScriptWait = 3600;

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
