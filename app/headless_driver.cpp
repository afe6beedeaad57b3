// Script commands, the frame stepping behind them, and the JSON dump.
#include "app/headless_driver.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/game_setup.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/pointer.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace pk::app {

namespace {

// Plays an engine from script commands and describes its state as JSON. HeadlessDriver::run turns
// a command into pointer calls, a scene load or a wait, then steps the engine so that the game
// meets the input in a frame. Commands that name an object go through finger_point to find their
// pixel, and failures are logged without ending the script. dump_state collects scene, settings,
// cameras and objects, with field_json converting component fields by their held type and floats
// rounded to four decimals.
double rounded(float v) {
    return std::round(static_cast<double>(v) * 10000.0) / 10000.0;
}

nlohmann::ordered_json vec(Vec3 v) {
    return {rounded(v.x), rounded(v.y), rounded(v.z)};
}

}  // namespace

// A count of zero or less steps nothing. The step is fixed and not taken from a real clock, so a
// script's timing doesn't depend on the machine's speed.
void HeadlessDriver::step_frames(int frames) {
    for (int i = 0; i < frames; ++i) engine_.step(kFrame);
}

void HeadlessDriver::wait(float seconds) {
    // Rounds to the nearest whole frame: 0.5 seconds is 30 frames, 0.01 is 0.6 and becomes 1, and
    // 0.008 is 0.48 and becomes none.
    step_frames(static_cast<int>(std::lround(seconds * 60.0f)));
}

std::optional<Vec2> HeadlessDriver::screen_of(const std::string& name) const {
    ObjectRef obj = engine_.find(name);
    if (!obj) return std::nullopt;
    return engine_.screen_point_of(*obj);
}

// Writes `why` only when it returns empty; on success the caller's string is left as it was.
std::optional<Vec2> HeadlessDriver::finger_point(const std::string& name, std::string& why) const {
    const auto at = screen_of(name);
    if (!at) {
        why = "no active object \"" + name + "\"";
        return std::nullopt;
    }
    const Vec2 screen = engine_.screen_size();
    // Pixels run from 0 up to but not including the size: on a screen 1280 wide, x = 1279.9 is on
    // it and x = 1280 is off.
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
        // False means that nothing was pressed. A covered object still gives true, because the
        // finger did go down, on whatever was on top.
        auto p = at_object(name);
        if (!p) return false;
        const ObjectRef named = engine_.find(name);
        const ObjectRef top = Pointer::hit_test(engine_, *p);
        // Climbs from the object that was hit towards its root, so hitting a child of the named
        // object, such as a label inside a button, counts as hitting it. If nothing was hit the
        // loop ends at once and the script is told so.
        const SceneObject* under = top.get();
        while (under && under != named.get()) under = under->parent();
        if (!under) {
            say("\"" + name + "\" is covered by \"" +
                (top ? top->path() : std::string("nothing pressable")) +
                "\" there; pressed what is on top");
        }
        engine_.pointer().press(*p, c.finger);
        // The press gets a frame of its own, so the game sees the finger down before a release can
        // follow.
        step_frames(1);
        return true;
    };
    Pointer& pointer = engine_.pointer();
    switch (c.kind) {
        case K::Wait:
            // A wait carries its seconds in x, the field that PressAt and MoveAt use for a pixel.
            wait(c.x);
            break;
        case K::Press:
            press_object(c.text);
            break;
        case K::PressAt:
            pointer.press({c.x, c.y}, c.finger);
            step_frames(1);
            break;
        case K::Move:
            // The object is looked up again at each move, so the finger goes to where it is now.
            // If it can't be reached, no frame is stepped either.
            if (auto p = at_object(c.text)) {
                pointer.move(*p, c.finger);
                step_frames(1);
            }
            break;
        case K::MoveAt:
            pointer.move({c.x, c.y}, c.finger);
            step_frames(1);
            break;
        case K::Release:
            pointer.release(c.finger);
            step_frames(1);
            break;
        case K::ReleaseAt:
            // The last move and the lift in one frame, as a flick arrives.
            pointer.move({c.x, c.y}, c.finger);
            pointer.release(c.finger);
            step_frames(1);
            break;
        case K::Tap:
            // Releases only a finger that this tap put down. A tap that works takes two frames,
            // one for the press and one for the release.
            if (press_object(c.text)) {
                pointer.release(c.finger);
                step_frames(1);
            }
            break;
        case K::Load:
            engine_.load_scene(c.text);
            step_frames(1);
            break;
        case K::Dump: {
            // An indent of -1 puts the whole dump on one line, so a program reading standard
            // output can take it with a single line read; a file gets one space of indent per
            // level.
            const std::string text = dump_state(engine_).dump(c.text == "-" ? -1 : 1);
            if (c.text == "-") {
                std::cout << text << std::endl;
            } else {
                std::ofstream out(c.text);
                out << text << '\n';
                // Tested after the write, so a file that could not be opened is reported here as
                // well.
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
            // The only command that returns false, which makes the loops in run_headless stop; a
            // failed press or dump still returns true.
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
                // An int becomes its enumeration member's name when the type knows one. A value
                // without a name falls through and is written as the number.
                if (type && type->enumeration)
                    if (const std::string* name = type->enumeration->name_of(v)) return *name;
                return v;
            } else if constexpr (std::is_same_v<T, RecordList>) {
                nlohmann::ordered_json list = nlohmann::ordered_json::array();
                for (const Record& r : v) {
                    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
                    for (std::size_t i = 0; i < r.values.size(); ++i) {
                        // Null when no record type is given or the record holds more values than
                        // the type declares. Such a value is keyed by its index, "0", "1" and so
                        // on, and converted without a type.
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
    // Rounded in place because rounded() takes a float, which would narrow a double.
    out["time"] = std::round(engine.time() * 1e4) / 1e4;
    out["time_in_scene"] = rounded(engine.time_since_scene_load());
    out["screen"] = {rounded(engine.screen_size().x), rounded(engine.screen_size().y)};
    out["state"] = game_state();
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    for (const auto& [k, v] : engine.settings().store().all()) settings[k] = v;
    out["settings"] = settings;
    Camera* main = engine.find_main_camera();
    Camera* drawing = engine.drawing_camera();
    // Either camera may be absent, and its path is then the empty string, so both keys are there
    // in every dump.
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
        // The "screen" key is left out when the engine gives no screen point, so readers must
        // allow for its absence; the same goes for "sprite" and "text".
        if (auto s = engine.screen_point_of(o)) j["screen"] = {rounded(s->x), rounded(s->y)};
        if (auto* s = o.find<Sprite>())
            j["sprite"] = {{"picture", s->picture}, {"colour", field_json(s->colour)}};
        if (auto* t = o.find<Text>()) j["text"] = t->text;
        nlohmann::ordered_json colliders = nlohmann::ordered_json::array();
        nlohmann::ordered_json components = nlohmann::ordered_json::array();
        for (auto& c : o.components()) {
            // Disabled colliders are left out of "colliders", but they still appear under
            // "components" with their fields.
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled)
                colliders.push_back(col->shape_name());
            nlohmann::ordered_json fields = nlohmann::ordered_json::object();
            // Passing the field's type along is what lets field_json write enumeration names and
            // record field names.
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
