// Reading the headless driver's scripts, line by line, refusing a bad line with its number.
#include "app/script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "engine/json_scan.h"

namespace pk::app {

namespace {

using Kind = ScriptCommand::Kind;

// The carriage return is among the blanks because getline leaves it at the end of a line written
// with Windows line endings. Text made up of blanks alone becomes empty.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The word must not be empty: it would pass the length test and come back as 0. The callers below
// refuse an empty argument first.
float parse_number(const std::string& word, int line) {
    std::size_t used = 0;
    float v = 0;
    try {
        v = std::stof(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stof stops at the first character it cannot use, so "12px" gives 12 with used at 2 of 4 and
    // is refused here. Words such as "nan" and "inf" are read in full and fail the second test.
    if (used != word.size() || !std::isfinite(v))
        throw std::invalid_argument("line " + std::to_string(line) + ": \"" + excerpt(word) +
                                    "\" is not a number");
    return v;
}

// The first word of `text` and what follows it.
std::pair<std::string, std::string> split_word(const std::string& text) {
    const auto space = text.find_first_of(" \t");
    // The rest keeps its inner spaces: "press Big Cat" splits into "press" and "Big Cat". With no
    // space the first word is the whole text and the rest is empty.
    return {text.substr(0, space), space == std::string::npos ? "" : trim(text.substr(space))};
}

bool is_finger_command(Kind k) {
    return k == Kind::Press || k == Kind::PressAt || k == Kind::Move || k == Kind::MoveAt ||
           k == Kind::Release || k == Kind::ReleaseAt || k == Kind::Tap;
}

}  // namespace

// Gives nothing for a blank line or a comment, and throws std::invalid_argument with the line
// number for one it cannot accept.
std::optional<ScriptCommand> parse_script_line(const std::string& raw, int number) {
    // An editor's byte-order mark before the first command is no part of it.
    const bool bom = number == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0;
    std::string line = trim(bom ? raw.substr(3) : raw);
    if (line.empty() || line[0] == '#') return std::nullopt;
    // Builds the error and leaves the throw to the caller, so each place that gives up shows it.
    auto fail = [&](const std::string& why) -> std::invalid_argument {
        return std::invalid_argument("line " + std::to_string(number) + ": " + why);
    };
    // Quit is a placeholder here; each branch that accepts a command sets the kind.
    ScriptCommand c{Kind::Quit, {}, 0, 0, number};
    // Strings of their own, not a structured binding: the lambdas below capture them.
    std::string word, rest;
    std::tie(word, rest) = split_word(line);
    const bool by_finger = word == "finger";
    if (by_finger) {
        // For "finger 1 press-at 10 20" this takes "1" as the finger and splits the remainder
        // again into the word "press-at" and the rest "10 20", so the branches below work the same
        // with or without a finger.
        auto [n, command] = split_word(rest);
        std::size_t used = 0;
        try {
            c.finger = std::stoi(n, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // The test for 0 is needed beside the length test: after a bare "finger" both used and the
        // length of n are 0 and would agree.
        if (used == 0 || used != n.size() || c.finger < 0 || c.finger > kMaxScriptFinger)
            throw fail("\"finger\" needs a finger from 0 to " + std::to_string(kMaxScriptFinger));
        std::tie(word, rest) = split_word(command);
    }
    auto need_text = [&](Kind k) {
        if (rest.empty()) throw fail("\"" + word + "\" needs an argument");
        c.kind = k;
        c.text = rest;
    };
    auto need_xy = [&](Kind k) {
        std::istringstream in(rest);
        std::string a, b, extra;
        in >> a >> b >> extra;
        // The third word is read just to refuse it, so "10 20 30" is an error and not a point with
        // something left over.
        if (a.empty() || b.empty() || !extra.empty()) throw fail("\"" + word + "\" needs X and Y");
        c.kind = k;
        c.x = parse_number(a, number);
        c.y = parse_number(b, number);
    };
    if (word == "wait") {
        if (rest.empty()) throw fail("\"wait\" needs seconds");
        c.kind = Kind::Wait;
        // The whole rest must be one number, so "2 s" is refused.
        c.x = parse_number(rest, number);
        if (c.x < 0) throw fail("\"wait\" needs a time that is not negative");
        if (c.x > kMaxScriptWait)
            throw fail("\"wait\" takes at most " +
                       std::to_string(static_cast<int>(kMaxScriptWait)) + " seconds");
    } else if (word == "press") {
        need_text(Kind::Press);
    } else if (word == "press-at") {
        need_xy(Kind::PressAt);
    } else if (word == "move") {
        need_text(Kind::Move);
    } else if (word == "move-at") {
        need_xy(Kind::MoveAt);
    } else if (word == "release-at") {
        need_xy(Kind::ReleaseAt);
    } else if (word == "tap") {
        need_text(Kind::Tap);
    } else if (word == "load") {
        need_text(Kind::Load);
    } else if (word == "dump") {
        need_text(Kind::Dump);
    } else if (word == "screenshot") {
        need_text(Kind::Screenshot);
    } else if (word == "release" || word == "quit") {
        if (!rest.empty()) throw fail("\"" + word + "\" takes no argument");
        c.kind = word == "release" ? Kind::Release : Kind::Quit;
    } else {
        throw fail("unknown command \"" + excerpt(word) + "\"");
    }
    // Checked after the command itself has been read, so a misspelt command after "finger" is
    // reported as unknown.
    if (by_finger && !is_finger_command(c.kind))
        throw fail("\"" + word + "\" is not made with a finger");
    return c;
}

// Blank lines and comments are counted too, which keeps the numbers in step with the file. The
// first bad line throws, and the commands read so far are dropped.
std::vector<ScriptCommand> parse_script(std::istream& in) {
    std::vector<ScriptCommand> commands;
    std::string line;
    int number = 0;
    while (std::getline(in, line))
        if (auto c = parse_script_line(line, ++number)) commands.push_back(*c);
    return commands;
}

std::vector<ScriptCommand> read_script_file(const std::string& path) {
    std::error_code ec;
    // On some systems a directory opens like a file and fails only when read, so it is refused by
    // name here. A path that cannot be examined counts as no directory and is left to the open
    // below.
    if (std::filesystem::is_directory(path, ec))
        throw std::invalid_argument("the script " + path + " is a directory");
    std::ifstream in(path);
    if (!in) throw std::invalid_argument("cannot read the script " + path);
    try {
        auto commands = parse_script(in);
        // getline stops in the same way at the end of the file and at a read error. Without this
        // test a script cut short would pass as complete.
        if (in.bad()) throw std::invalid_argument("cannot read it to the end");
        return commands;
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(path + ": " + e.what());
    }
}

}  // namespace pk::app
