// The headless driver's script: one command a line (wait, press, press-at, move, move-at,
// release, release-at, tap, load, dump, screenshot, quit, `#` comments), and `finger N`
// before a press, move, release or tap to make it with another finger than the first.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace pk::app {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Press,
        PressAt,
        Move,
        MoveAt,
        Release,
        ReleaseAt,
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
    // The finger a press, move or release is made with: 0 unless the line names another.
    int finger = 0;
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

// The fingers a script may name besides the first (finger 0).
inline constexpr int kMaxScriptFinger = 9;

}  // namespace pk::app
