// Script commands, the frame stepping behind them, and the JSON dump.
#include "app/headless_driver.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/game_setup.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/json_scan.h"
#include "engine/pointer.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace pk::app {

namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

float parse_number(const std::string& word, int line) {
    std::size_t used = 0;
    float v = 0;
    try {
        v = std::stof(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != word.size() || !std::isfinite(v))
        throw std::invalid_argument("line " + std::to_string(line) + ": \"" + excerpt(word) +
                                    "\" is not a number");
    return v;
}

double rounded(float v) {
    return std::round(static_cast<double>(v) * 10000.0) / 10000.0;
}

nlohmann::ordered_json vec(Vec3 v) {
    return {rounded(v.x), rounded(v.y), rounded(v.z)};
}

}  // namespace

std::optional<ScriptCommand> parse_script_line(const std::string& raw, int number) {
    // An editor's byte-order mark before the first command is no part of it.
    const bool bom = number == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0;
    const std::string line = trim(bom ? raw.substr(3) : raw);
    if (line.empty() || line[0] == '#') return std::nullopt;
    const auto space = line.find_first_of(" \t");
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
    auto fail = [&](const std::string& why) -> std::invalid_argument {
        return std::invalid_argument("line " + std::to_string(number) + ": " + why);
    };
    ScriptCommand c{ScriptCommand::Kind::Quit, {}, 0, 0, number};
    auto need_text = [&](ScriptCommand::Kind k) {
        if (rest.empty()) throw fail("\"" + word + "\" needs an argument");
        c.kind = k;
        c.text = rest;
    };
    auto need_xy = [&](ScriptCommand::Kind k) {
        std::istringstream in(rest);
        std::string a, b, extra;
        in >> a >> b >> extra;
        if (a.empty() || b.empty() || !extra.empty()) throw fail("\"" + word + "\" needs X and Y");
        c.kind = k;
        c.x = parse_number(a, number);
        c.y = parse_number(b, number);
    };
    if (word == "wait") {
        if (rest.empty()) throw fail("\"wait\" needs seconds");
        c.kind = ScriptCommand::Kind::Wait;
        c.x = parse_number(rest, number);
        if (c.x < 0) throw fail("\"wait\" needs a time that is not negative");
        if (c.x > kMaxScriptWait)
            throw fail("\"wait\" takes at most " +
                       std::to_string(static_cast<int>(kMaxScriptWait)) + " seconds");
    } else if (word == "press")
        need_text(ScriptCommand::Kind::Press);
    else if (word == "press-at")
        need_xy(ScriptCommand::Kind::PressAt);
    else if (word == "move")
        need_text(ScriptCommand::Kind::Move);
    else if (word == "move-at")
        need_xy(ScriptCommand::Kind::MoveAt);
    else if (word == "tap")
        need_text(ScriptCommand::Kind::Tap);
    else if (word == "load")
        need_text(ScriptCommand::Kind::Load);
    else if (word == "dump")
        need_text(ScriptCommand::Kind::Dump);
    else if (word == "screenshot")
        need_text(ScriptCommand::Kind::Screenshot);
    else if (word == "release" || word == "quit") {
        if (!rest.empty()) throw fail("\"" + word + "\" takes no argument");
        c.kind = word == "release" ? ScriptCommand::Kind::Release : ScriptCommand::Kind::Quit;
    } else {
        throw fail("unknown command \"" + excerpt(word) + "\"");
    }
    return c;
}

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
    if (std::filesystem::is_directory(path, ec))
        throw std::invalid_argument("the script " + path + " is a directory");
    std::ifstream in(path);
    if (!in) throw std::invalid_argument("cannot read the script " + path);
    try {
        auto commands = parse_script(in);
        if (in.bad()) throw std::invalid_argument("cannot read it to the end");
        return commands;
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(path + ": " + e.what());
    }
}

void HeadlessDriver::step_frames(int frames) {
    for (int i = 0; i < frames; ++i) engine_.step(kFrame);
}

void HeadlessDriver::wait(float seconds) {
    step_frames(static_cast<int>(std::lround(seconds * 60.0f)));
}

std::optional<Vec2> HeadlessDriver::screen_of(const std::string& name) const {
    ObjectRef obj = engine_.find(name);
    if (!obj) return std::nullopt;
    return engine_.screen_point_of(*obj);
}

std::optional<Vec2> HeadlessDriver::finger_point(const std::string& name, std::string& why) const {
    const auto at = screen_of(name);
    if (!at) {
        why = "no active object \"" + name + "\"";
        return std::nullopt;
    }
    const Vec2 screen = engine_.screen_size();
    if (at->x < 0 || at->y < 0 || at->x >= screen.x || at->y >= screen.y) {
        std::ostringstream text;
        text << "\"" << name << "\" is off screen at pixel (" << std::lround(at->x) << ", "
             << std::lround(at->y) << ") of a " << std::lround(screen.x) << "x"
             << std::lround(screen.y) << " screen: nothing pressed";
        why = text.str();
        return std::nullopt;
    }
    return at;
}

bool HeadlessDriver::run(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    auto say = [&](const std::string& what) {
        engine_.log("script line " + std::to_string(c.line) + ": " + what);
    };
    auto at_object = [&](const std::string& name) -> std::optional<Vec2> {
        std::string why;
        auto p = finger_point(name, why);
        if (!p) say(why);
        return p;
    };
    // A finger presses whatever is on top at the point; the script is told when that is
    // something else than the object it named.
    auto press_object = [&](const std::string& name) {
        auto p = at_object(name);
        if (!p) return false;
        const ObjectRef named = engine_.find(name);
        const ObjectRef top = Pointer::hit_test(engine_, *p);
        const SceneObject* under = top.get();
        while (under && under != named.get()) under = under->parent();
        if (!under) {
            say("\"" + name + "\" is covered by \"" +
                (top ? top->path() : std::string("nothing pressable")) +
                "\" there; pressed what is on top");
        }
        engine_.pointer().press(*p);
        step_frames(1);
        return true;
    };
    switch (c.kind) {
        case K::Wait:
            wait(c.x);
            break;
        case K::Press:
            press_object(c.text);
            break;
        case K::PressAt:
            engine_.pointer().press({c.x, c.y});
            step_frames(1);
            break;
        case K::Move:
            if (auto p = at_object(c.text)) {
                engine_.pointer().move(*p);
                step_frames(1);
            }
            break;
        case K::MoveAt:
            engine_.pointer().move({c.x, c.y});
            step_frames(1);
            break;
        case K::Release:
            engine_.pointer().release();
            step_frames(1);
            break;
        case K::Tap:
            if (press_object(c.text)) {
                engine_.pointer().release();
                step_frames(1);
            }
            break;
        case K::Load:
            engine_.load_scene(c.text);
            step_frames(1);
            break;
        case K::Dump: {
            const std::string text = dump_state(engine_).dump(c.text == "-" ? -1 : 1);
            if (c.text == "-") {
                std::cout << text << std::endl;
            } else {
                std::ofstream out(c.text);
                out << text << '\n';
                if (!out) engine_.log("cannot write the dump to " + c.text);
            }
            break;
        }
        case K::Screenshot:
            if (screenshot_)
                screenshot_(c.text);
            else
                engine_.log("screenshot needs a window; ignored in a headless run");
            break;
        case K::Quit:
            return false;
    }
    return true;
}

nlohmann::ordered_json field_json(const FieldValue& value, const FieldType* type) {
    return std::visit(
        [type](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                return rounded(v);
            } else if constexpr (std::is_same_v<T, Vec2>) {
                return {rounded(v.x), rounded(v.y)};
            } else if constexpr (std::is_same_v<T, Vec3>) {
                return vec(v);
            } else if constexpr (std::is_same_v<T, Colour>) {
                return {rounded(v.r), rounded(v.g), rounded(v.b), rounded(v.a)};
            } else if constexpr (std::is_same_v<T, int>) {
                if (type && type->enumeration)
                    if (const std::string* name = type->enumeration->name_of(v)) return *name;
                return v;
            } else if constexpr (std::is_same_v<T, RecordList>) {
                nlohmann::ordered_json list = nlohmann::ordered_json::array();
                for (const Record& r : v) {
                    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
                    for (std::size_t i = 0; i < r.values.size(); ++i) {
                        const RecordFieldInfo* f =
                            type && type->record && i < type->record->fields.size()
                                ? &type->record->fields[i]
                                : nullptr;
                        fields[f ? f->name : std::to_string(i)] =
                            field_json(r.values[i], f ? &f->type : nullptr);
                    }
                    list.push_back(std::move(fields));
                }
                return list;
            } else if constexpr (std::is_same_v<T, PointList>) {
                nlohmann::ordered_json points = nlohmann::ordered_json::array();
                for (Vec2 p : v) points.push_back({rounded(p.x), rounded(p.y)});
                return points;
            } else {
                return v;
            }
        },
        value);
}

nlohmann::ordered_json dump_state(EngineHost& engine) {
    nlohmann::ordered_json out;
    out["scene"] = engine.active_scene();
    out["time"] = std::round(engine.time() * 1e4) / 1e4;
    out["time_in_scene"] = rounded(engine.time_since_scene_load());
    out["screen"] = {rounded(engine.screen_size().x), rounded(engine.screen_size().y)};
    out["state"] = game_state();
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    for (const auto& [k, v] : engine.settings().store().all()) settings[k] = v;
    out["settings"] = settings;
    Camera* main = engine.find_main_camera();
    Camera* drawing = engine.drawing_camera();
    out["camera"] = {{"main", main ? main->object().path() : ""},
                     {"drawing", drawing ? drawing->object().path() : ""}};
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    auto add = [&](SceneObject& o) {
        nlohmann::ordered_json j;
        j["path"] = o.path();
        j["name"] = o.name();
        j["active"] = o.active();
        j["position"] = vec(o.position());
        j["local_position"] = vec(o.local_position());
        j["rotation"] = rounded(o.rotation());
        j["local_scale"] = vec(o.local_scale());
        if (auto s = engine.screen_point_of(o)) j["screen"] = {rounded(s->x), rounded(s->y)};
        if (auto* s = o.find<Sprite>())
            j["sprite"] = {{"picture", s->picture}, {"colour", field_json(s->colour)}};
        if (auto* t = o.find<Text>()) j["text"] = t->text;
        nlohmann::ordered_json colliders = nlohmann::ordered_json::array();
        nlohmann::ordered_json components = nlohmann::ordered_json::array();
        for (auto& c : o.components()) {
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled)
                colliders.push_back(col->shape_name());
            nlohmann::ordered_json fields = nlohmann::ordered_json::object();
            for (auto& f : c->type().fields) fields[f.name] = field_json(f.get(*c), &f.type);
            components.push_back({{"type", c->type().name}, {"fields", fields}});
        }
        j["colliders"] = colliders;
        j["components"] = components;
        objects.push_back(std::move(j));
    };
    engine.world().visit(add, false);
    out["objects"] = std::move(objects);
    return out;
}

}  // namespace pk::app
