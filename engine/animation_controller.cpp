// Reading animation controller files, strictly: an unknown key, property or ease, a value of
// the wrong kind or keys out of order refuse the whole file, so a typo shows up in the log
// instead of as a part that silently never moves.
#include "engine/animation_controller.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/json_scan.h"

namespace pk {

using nlohmann::json;

namespace {

// Throws and never returns, which the callers rely on: after a failed check they go straight on to
// use the value, as read_track does when it dereferences the property it looked up.
[[noreturn]] void refuse(const std::string& where, const std::string& what) {
    throw ControllerError(where.empty() ? what : where + ": " + what);
}

// Compares every key of the object with the allowed list and refuses at the first stranger, so a
// misspelt "lop" is reported instead of being taken as a missing "loop".
void only_keys(const json& object, std::initializer_list<const char*> allowed,
               const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) refuse(where, "unknown key \"" + key + "\"");
    }
}

// A number that fits a float; anything larger is refused, never turned into infinity.
float number(const json& v, const std::string& where) {
    const double d = v.get<double>();
    // The negated comparison also refuses NaN, which fails every comparison. 1e39 is a valid
    // double but lies above FLT_MAX (about 3.4e38), so it stops here, before the cast.
    if (!(std::fabs(d) <= FLT_MAX)) refuse(where, "a number is too large");
    return static_cast<float>(d);
}

// Gives nullopt for an unknown name and leaves the refusal to read_track, which knows the place to
// report.
std::optional<AnimatedProperty> property_from_name(const std::string& name) {
    static const std::map<std::string, AnimatedProperty> names = {
        {"position", AnimatedProperty::Position}, {"rotation", AnimatedProperty::Rotation},
        {"scale", AnimatedProperty::Scale},       {"alpha", AnimatedProperty::Alpha},
        {"picture", AnimatedProperty::Picture},   {"active", AnimatedProperty::Active}};
    auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// Appends exactly one entry to the one list that suits the track's property. read_track adds one
// time for each call, so times and that list stay the same length and an index into one is valid
// in the other.
void read_key_value(AnimationTrack& track, const json& v, const std::string& where) {
    switch (track.property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                refuse(where, "value must be [x, y]");
            track.values.push_back({number(v[0], where), number(v[1], where)});
            break;
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Alpha:
            if (!v.is_number()) refuse(where, "value must be a number");
            // Rotation and alpha share the Vec2 list with position and scale; their y is a filler
            // that the player does not read.
            track.values.push_back({number(v, where), 0});
            break;
        case AnimatedProperty::Picture:
            if (!v.is_string()) refuse(where, "value must be a picture path");
            track.pictures.push_back(v.get<std::string>());
            break;
        case AnimatedProperty::Active:
            if (!v.is_boolean()) refuse(where, "value must be true or false");
            track.flags.push_back(v.get<bool>() ? 1 : 0);
            break;
    }
}

AnimationTrack read_track(const json& t, const std::string& where) {
    if (!t.is_object()) refuse(where, "a track must be an object");
    only_keys(t, {"target", "property", "ease", "keys"}, where);
    AnimationTrack track;
    if (t.contains("target")) {
        if (!t["target"].is_string()) refuse(where, "\"target\" must be a child path");
        track.target = t["target"].get<std::string>();
    }
    // The property has to be known before the keys are read, because read_key_value picks the kind
    // of value to expect from it.
    if (!t.contains("property") || !t["property"].is_string())
        refuse(where, "\"property\" is missing");
    const auto property = property_from_name(t["property"].get<std::string>());
    if (!property) refuse(where, "unknown property \"" + t["property"].get<std::string>() + "\"");
    track.property = *property;
    if (t.contains("ease")) {
        // A value that is not a string becomes nullopt too, so both mistakes reach the same
        // refusal; dump() can print either kind.
        const auto ease =
            t["ease"].is_string() ? ease_from_name(t["ease"].get<std::string>()) : std::nullopt;
        if (!ease) refuse(where, "unknown ease " + t["ease"].dump());
        track.ease = *ease;
    }
    // An empty list is refused because sample() takes the first and last entries of a numeric
    // track without a check of the times.
    if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
        refuse(where, "\"keys\" must list [time, value]");
    for (std::size_t i = 0; i < t["keys"].size(); ++i) {
        const json& key = t["keys"][i];
        const std::string at = where + ", key " + std::to_string(i + 1);
        if (!key.is_array() || key.size() != 2 || !key[0].is_number())
            refuse(at, "a key is [time, value]");
        const float time = number(key[0], at);
        // Equal times are allowed and make a jump: with keys at 0, 0.5 and 0.5, sample(0.5)
        // already gives the third key's value.
        if (time < 0 || (!track.times.empty() && time < track.times.back()))
            refuse(at, "key times must not go back");
        track.times.push_back(time);
        read_key_value(track, key[1], at);
    }
    return track;
}

AnimationState read_state(const std::string& name, const json& s) {
    const std::string where = "state \"" + name + "\"";
    if (!s.is_object()) refuse(where, "a state must be an object");
    only_keys(s, {"duration", "loop", "next", "tracks"}, where);
    AnimationState state;
    state.name = name;
    // The test is on the float, so a tiny double that rounds to 0 is refused as well. The player
    // divides by this duration with fmod when a state loops, so it must stay above 0.
    if (!s.contains("duration") || !s["duration"].is_number() || number(s["duration"], where) <= 0)
        refuse(where, "\"duration\" must be a number of seconds above 0");
    state.duration = number(s["duration"], where);
    if (s.contains("loop")) {
        if (!s["loop"].is_boolean()) refuse(where, "\"loop\" must be true or false");
        state.loop = s["loop"].get<bool>();
    }
    if (s.contains("next")) {
        if (!s["next"].is_string()) refuse(where, "\"next\" must name a state");
        // Only stored here: the state it names may come later, so parse_animation_controller
        // checks it once all states are read.
        state.next = s["next"].get<std::string>();
    }
    if (s.contains("tracks")) {
        if (!s["tracks"].is_array()) refuse(where, "\"tracks\" must be a list");
        for (std::size_t i = 0; i < s["tracks"].size(); ++i)
            state.tracks.push_back(
                read_track(s["tracks"][i], where + ", track " + std::to_string(i + 1)));
    }
    return state;
}

}  // namespace

// Finds the first pair of keys whose later time is still ahead of t and blends between them. With
// times 0, 1 and 3 and t = 2, the first pair is passed over, and the second gives (2 - 1) / 2 =
// 0.5 to the ease.
Vec2 AnimationTrack::sample(float t) const {
    if (values.empty()) return {};
    if (t <= times.front()) return values.front();
    for (std::size_t i = 0; i + 1 < times.size(); ++i) {
        if (t >= times[i + 1]) continue;
        const float span = times[i + 1] - times[i];
        // The pk:: is needed because the member named ease hides the function. The span test keeps
        // two keys at one time from causing a division by zero.
        const float e = span > 0 ? pk::ease(ease, (t - times[i]) / span) : 1.0f;
        return values[i] + (values[i + 1] - values[i]) * e;
    }
    return values.back();
}

// Walks to the last key whose time is not after t, so among keys at the same time the later one
// wins: times 0, 1, 1 at t = 1 give index 2.
int AnimationTrack::key_at(float t) const {
    int found = -1;
    for (std::size_t i = 0; i < times.size() && times[i] <= t; ++i) found = static_cast<int>(i);
    return found;
}

// The pointer leads into the states vector, so it holds only while the controller lives and its
// states are not added to or removed.
const AnimationState* AnimationController::state(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

AnimationController parse_animation_controller(const std::string& text) {
    // Runs before the real parse, so that what the scan objects to is reported with its line
    // number.
    if (auto limit = scan_json(text).error)
        refuse("line " + std::to_string(limit->line), limit->message);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        refuse("", e.what());
    }
    if (!root.is_object()) refuse("", "a controller is an object with \"idle\" and \"states\"");
    only_keys(root, {"idle", "states"}, "");
    AnimationController controller;
    if (root.contains("idle")) {
        if (!root["idle"].is_string()) refuse("", "\"idle\" must name a state");
        controller.idle = root["idle"].get<std::string>();
    }
    if (!root.contains("states") || !root["states"].is_object())
        refuse("", "\"states\" must be an object of states");
    for (const auto& [name, s] : root["states"].items())
        controller.states.push_back(read_state(name, s));
    if (!controller.idle.empty() && !controller.state(controller.idle))
        refuse("", "the idle state \"" + controller.idle + "\" is not among the states");
    // Resolves where each state leads, so the player meets either an existing name or an empty
    // one. A one-off idle state without a "next" gets itself as its next, and so starts over each
    // time it ends.
    for (auto& s : controller.states) {
        if (s.next.empty())
            s.next = controller.idle;
        else if (!controller.state(s.next))
            refuse("state \"" + s.name + "\"", "\"next\" names no state: \"" + s.next + "\"");
    }
    return controller;
}

// Failures are cached like successes, so a bad file is not read again during the run. The returned
// reference stays good, since a std::map does not move its entries when others are added.
const LoadedController& load_animation_controller(const std::filesystem::path& file) {
    // Keyed by the file found, so the same resource path under another asset root is its own.
    static std::map<std::string, LoadedController> cache;
    // Normalising is done on the text alone: "anim/./walk.json" and "anim/walk.json" share one
    // entry.
    const std::string key = file.lexically_normal().string();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    LoadedController loaded;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        loaded.error = "cannot be read";
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        try {
            loaded.controller =
                std::make_shared<const AnimationController>(parse_animation_controller(text.str()));
        } catch (const std::exception& e) {
            // The controller pointer stays null, which is how callers tell a refused file from a
            // usable one.
            loaded.error = e.what();
        }
    }
    return cache.emplace(key, std::move(loaded)).first->second;
}

}  // namespace pk
