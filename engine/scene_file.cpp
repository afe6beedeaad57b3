// Reading scene files and templates into checked object trees. nlohmann's parser gives no
// positions for values, so a light pre-scan records the line of every '{' and a pre-order
// walk of the (order-keeping) document pairs them with the objects in the same order.
//
//   index_objects                the line of every JSON object (json_scan finds them)
//   Reader::value_of             field values by their described type, records and members
//   Reader::component, object    components, press bindings, templates, children
//   parse_scene_text, _file      the document and its "objects"
#include "engine/scene_file.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/html_colour.h"
#include "engine/json_scan.h"

namespace pk {

using Json = nlohmann::ordered_json;

SceneFileError::SceneFileError(const std::string& file_, int line_, const std::string& object_,
                               const std::string& message)
    : std::runtime_error(file_ + ":" + std::to_string(line_) + ": " +
                         (object_.empty() ? "" : "object \"" + object_ + "\": ") + message),
      file(file_),
      object(object_),
      line(line_) {}

namespace {

void index_objects(const Json& j, const std::vector<int>& lines, std::size_t& next,
                   std::unordered_map<const Json*, int>& out) {
    if (j.is_object()) {
        out[&j] = next < lines.size() ? lines[next] : 0;
        ++next;
        for (auto& [k, v] : j.items()) index_objects(v, lines, next, out);
    } else if (j.is_array()) {
        for (auto& v : j) index_objects(v, lines, next, out);
    }
}

// An object is a level, or as many as the templates expanded into it: templates whose roots
// are templates count each, so that they cannot nest without end.
int tree_depth(const ObjectData& data) {
    int deepest = 0;
    for (const auto& child : data.children) deepest = std::max(deepest, tree_depth(child));
    return deepest + std::max(1, data.expansions);
}

int line_of_byte(const std::string& text, std::size_t byte) {
    int line = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

class Reader {
public:
    Reader(std::string file, const ComponentRegistry& registry, const TemplateSource& templates,
           std::unordered_map<const Json*, int> lines)
        : file_(std::move(file)),
          registry_(registry),
          templates_(templates),
          lines_(std::move(lines)) {}

    [[noreturn]] void fail(const Json& at, const std::string& object,
                           const std::string& message) const {
        auto it = lines_.find(&at);
        throw SceneFileError(file_, it == lines_.end() ? 0 : it->second, object, message);
    }

    // Every number read becomes a float or an int: one that does not fit is refused here
    // rather than converted into infinity or an undefined value.
    float to_float(const Json& j, const Json& owner, const std::string& object,
                   const std::string& what) const {
        const double d = j.get<double>();
        if (!(std::fabs(d) <= FLT_MAX)) fail(owner, object, what + " is too large");
        return static_cast<float>(d);
    }

    int to_int(const Json& j, const Json& owner, const std::string& object,
               const std::string& what) const {
        if (j.is_number_unsigned()
                ? j.get<std::uint64_t>() > INT_MAX
                : j.get<std::int64_t>() < INT_MIN || j.get<std::int64_t>() > INT_MAX)
            fail(owner, object, what + " is too large for an integer");
        return static_cast<int>(j.get<std::int64_t>());
    }

    float number(const Json& j, const Json& owner, const std::string& object,
                 const std::string& what) const {
        if (!j.is_number()) fail(owner, object, what + " must be a number");
        return to_float(j, owner, object, what);
    }

    Vec3 vector3(const Json& j, const Json& owner, const std::string& object,
                 const std::string& what, float z) const {
        Vec3 v;
        if (j.is_number() && what == "scale") {
            const float s = number(j, owner, object, what);
            v = {s, s, s};
        } else {
            if (!j.is_array() || j.size() < 2 || j.size() > 3)
                fail(owner, object, what + " must be an array of 2 or 3 numbers");
            v = {number(j[0], owner, object, what), number(j[1], owner, object, what), z};
            if (j.size() == 3) v.z = number(j[2], owner, object, what);
        }
        // Far beyond any layout, and small enough that world transforms stay finite.
        const float limit = what == "scale" ? kMaxScale : kMaxPosition;
        if (std::fabs(v.x) > limit || std::fabs(v.y) > limit || std::fabs(v.z) > limit) {
            fail(owner, object,
                 what + " is out of range (at most " + std::to_string(static_cast<int>(limit)) +
                     ")");
        }
        return v;
    }

    // A value of `type` for the field or record field named in `what`; `owner` is the JSON
    // object that holds it, whose line a refusal names.
    FieldValue value_of(const FieldType& type, const Json& j, const Json& owner,
                        const std::string& object, const std::string& what) const {
        auto wrong = [&]() { fail(owner, object, what + " must be " + field_type_name(type)); };
        auto num = [&](const Json& e) { return to_float(e, owner, object, what); };
        switch (type.kind) {
            case FieldKind::Bool:
                if (!j.is_boolean()) wrong();
                return j.get<bool>();
            case FieldKind::Int:
                if (!j.is_number_integer()) wrong();
                return to_int(j, owner, object, what);
            case FieldKind::Float:
                if (!j.is_number()) wrong();
                return num(j);
            case FieldKind::String:
                if (!j.is_string()) wrong();
                return j.get<std::string>();
            case FieldKind::Vec2:
                if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
                    wrong();
                return Vec2{num(j[0]), num(j[1])};
            case FieldKind::Vec3: {
                if (!j.is_array() || j.size() < 2 || j.size() > 3) wrong();
                for (auto& e : j)
                    if (!e.is_number()) wrong();
                return Vec3{num(j[0]), num(j[1]), j.size() == 3 ? num(j[2]) : 0.0f};
            }
            case FieldKind::Colour: {
                if (j.is_string()) {
                    auto c = parse_html_colour(j.get<std::string>());
                    if (!c)
                        fail(owner, object,
                             what + ": \"" + j.get<std::string>() + "\" is not a colour");
                    return *c;
                }
                if (!j.is_array() || j.size() < 3 || j.size() > 4) wrong();
                for (auto& e : j)
                    if (!e.is_number()) wrong();
                return Colour{num(j[0]), num(j[1]), num(j[2]), j.size() == 4 ? num(j[3]) : 1.0f};
            }
            case FieldKind::StringList: {
                if (!j.is_array()) wrong();
                StringList list;
                for (auto& e : j) {
                    if (!e.is_string()) wrong();
                    list.push_back(e.get<std::string>());
                }
                return list;
            }
            case FieldKind::PointList: {
                if (!j.is_array()) wrong();
                PointList points;
                for (auto& e : j) {
                    if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number())
                        wrong();
                    points.push_back({num(e[0]), num(e[1])});
                }
                return points;
            }
            case FieldKind::Enum:
                return enum_value(*type.enumeration, j, owner, object, what);
            case FieldKind::RecordList: {
                if (!j.is_array()) wrong();
                RecordList list;
                for (std::size_t i = 0; i < j.size(); ++i)
                    list.push_back(record(*type.record, j[i], owner, object,
                                          what + ", record " + std::to_string(i + 1)));
                return list;
            }
        }
        fail(owner, object, what + " has a kind the loader does not know");
    }

    // A member by its name ("Liquid") or its value (1).
    int enum_value(const EnumInfo& e, const Json& j, const Json& owner, const std::string& object,
                   const std::string& what) const {
        if (j.is_string()) {
            if (auto v = e.value_of(j.get<std::string>())) return *v;
            fail(owner, object,
                 what + ": \"" + j.get<std::string>() + "\" is not a member of " + e.name + " (" +
                     e.member_list() + ")");
        }
        if (j.is_number_integer()) {
            const long long v = j.get<long long>();
            for (const auto& [member, value] : e.members)
                if (value == v) return value;
            fail(owner, object,
                 what + ": " + std::to_string(v) + " is not a value of " + e.name + " (" +
                     e.member_list() + ")");
        }
        fail(owner, object,
             what + " must be a member of " + e.name + " by name or value (" + e.member_list() +
                 ")");
    }

    // One record of a list: the record's defaults, overridden by the fields it names.
    Record record(const RecordInfo& info, const Json& j, const Json& owner,
                  const std::string& object, const std::string& what) const {
        if (!j.is_object())
            fail(owner, object, what + " must be an object of " + info.name + " fields");
        Record rec = info.make_default();
        for (auto& [key, value] : j.items()) {
            std::size_t index = 0;
            const RecordFieldInfo* f = info.field(key, &index);
            if (!f) fail(j, object, what + ": unknown field \"" + key + "\" of " + info.name);
            rec.values[index] =
                value_of(f->type, value, j, object, what + " field \"" + key + "\"");
            if (f->check) {
                const std::string problem = f->check(rec.values[index]);
                if (!problem.empty()) fail(j, object, what + " field \"" + key + "\" " + problem);
            }
        }
        for (const auto& f : info.fields)
            if (f.required && !j.contains(f.name))
                fail(j, object, what + " needs \"" + f.name + "\"");
        return rec;
    }

    ComponentData component(const Json& j, const std::string& object) const {
        if (!j.is_object()) fail(j, object, "a component must be an object");
        auto type_it = j.find("type");
        if (type_it == j.end() || !type_it->is_string())
            fail(j, object, "a component needs a \"type\"");
        const std::string type_name = type_it->get<std::string>();
        const TypeInfo* type = registry_.find(type_name);
        if (!type) fail(j, object, "unknown component \"" + type_name + "\"");
        ComponentData data;
        data.type = type;
        for (auto& [key, value] : j.items()) {
            if (key == "type") continue;
            const FieldInfo* f = type->field(key);
            if (!f) fail(j, object, "unknown field \"" + key + "\" of " + type_name);
            FieldValue v = value_of(f->type, value, j, object, "field \"" + key + "\"");
            if (f->check) {
                const std::string problem = f->check(v);
                if (!problem.empty())
                    fail(j, object, "field \"" + key + "\" of " + type_name + " " + problem);
            }
            data.fields.emplace_back(f, std::move(v));
        }
        return data;
    }

    MethodArg argument(const Json& j, const Json& owner, const std::string& object) const {
        if (j.is_null()) return {};
        if (j.is_string()) return j.get<std::string>();
        if (j.is_number_integer()) return to_int(j, owner, object, "a press argument");
        if (j.is_number()) return to_float(j, owner, object, "a press argument");
        fail(owner, object, "a press argument must be a text or a number");
    }

    static void merge_component(ObjectData& into, ComponentData c) {
        for (auto& existing : into.components) {
            if (existing.type == c.type) {
                for (auto& f : c.fields) existing.fields.push_back(std::move(f));
                return;
            }
        }
        into.components.push_back(std::move(c));
    }

    // `level` is 1 for a root; templates count with the depth of their own trees.
    ObjectData object(const Json& j, const std::string& parent_name, int level) const {
        if (!j.is_object()) fail(j, parent_name, "an object entry must be a JSON object");
        ObjectData data;
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) fail(j, parent_name, "\"template\" must be a resource path");
            std::shared_ptr<const SceneData> source;
            try {
                if (templates_) source = templates_(t->get<std::string>());
            } catch (const TemplateNestingError& e) {
                fail(j, parent_name, e.what());
            }
            if (!source || source->roots.size() != 1) {
                fail(j, parent_name,
                     "template \"" + t->get<std::string>() +
                         "\" is missing or has not exactly one root");
            }
            // Counted before the copy is made: a copy past the limit is never made.
            count_made(source->objects, j, parent_name);
            data = source->roots.front();
            ++data.expansions;
        } else {
            count_made(1, j, parent_name);
        }
        if (auto n = j.find("name"); n != j.end()) {
            if (!n->is_string()) fail(j, parent_name, "\"name\" must be a text");
            data.name = n->get<std::string>();
        }
        if (data.name.empty()) fail(j, parent_name, "an object needs a \"name\"");
        auto it = lines_.find(&j);
        data.file = file_;
        data.line = it == lines_.end() ? 0 : it->second;
        const std::string& name = data.name;
        for (auto& [key, value] : j.items()) {
            if (key == "name" || key == "template") continue;
            if (key == "active") {
                if (!value.is_boolean()) fail(j, name, "\"active\" must be a boolean");
                data.active = value.get<bool>();
            } else if (key == "position") {
                data.position = vector3(value, j, name, "position", 0);
            } else if (key == "rotation") {
                data.rotation = number(value, j, name, "rotation");
            } else if (key == "scale") {
                data.scale = vector3(value, j, name, "scale", 1);
            } else if (key == "components") {
                if (!value.is_array()) fail(j, name, "\"components\" must be an array");
                for (auto& c : value) merge_component(data, component(c, name));
            } else if (key == "press") {
                if (!value.is_array()) fail(j, name, "\"press\" must be an array");
                for (auto& p : value) {
                    if (!p.is_object() || !p.contains("component") || !p.contains("method") ||
                        !p["component"].is_string() || !p["method"].is_string())
                        fail(p.is_object() ? p : j, name,
                             "a press binding needs \"component\" and \"method\"");
                    const std::string comp = p["component"].get<std::string>();
                    const std::string method = p["method"].get<std::string>();
                    const TypeInfo* type = registry_.find(comp);
                    if (!type)
                        fail(p, name, "unknown component \"" + comp + "\" in a press binding");
                    if (!type->method(method))
                        fail(p, name, comp + " has no method \"" + method + "\"");
                    data.press.push_back(
                        {comp, method,
                         p.contains("argument") ? argument(p["argument"], p, name) : MethodArg{}});
                }
            } else if (key == "children") {
                if (!value.is_array()) fail(j, name, "\"children\" must be an array");
                for (auto& c : value) data.children.push_back(object(c, name, level + 1));
            } else {
                fail(j, name, "unknown key \"" + key + "\"");
            }
        }
        if (level - 1 + tree_depth(data) > kMaxObjectDepth) {
            fail(j, name,
                 "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                     " levels (templates included)");
        }
        return data;
    }

    std::size_t made() const { return made_; }

private:
    void count_made(std::size_t objects, const Json& at, const std::string& object) const {
        made_ += objects;
        if (made_ > kMaxSceneObjects) {
            fail(at, object,
                 "the file makes more than " + std::to_string(kMaxSceneObjects) +
                     " objects (templates included)");
        }
    }

    std::string file_;
    const ComponentRegistry& registry_;
    const TemplateSource& templates_;
    std::unordered_map<const Json*, int> lines_;
    mutable std::size_t made_ = 0;  // objects made so far, templates' copies included
};

}  // namespace

SceneData parse_scene_text(const std::string& text, const std::string& file_name,
                           const ComponentRegistry& registry, const TemplateSource& templates) {
    const JsonScan scan = scan_json(text);
    if (scan.error) throw SceneFileError(file_name, scan.error->line, "", scan.error->message);
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        std::string message = e.what();
        if (auto pos = message.find("]: "); pos != std::string::npos)
            message = message.substr(pos + 3);
        const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&e);
        const std::size_t byte = parse && parse->byte > 0 ? parse->byte - 1 : 0;
        throw SceneFileError(file_name, parse ? line_of_byte(text, byte) : 0, "", message);
    }
    std::unordered_map<const Json*, int> lines;
    std::size_t next = 0;
    index_objects(doc, scan.brace_lines, next, lines);
    Reader reader(file_name, registry, templates, std::move(lines));
    if (!doc.is_object())
        throw SceneFileError(file_name, 1, "", "a scene file must be a JSON object");
    for (auto& [key, value] : doc.items())
        if (key != "objects") reader.fail(doc, "", "unknown key \"" + key + "\"");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array())
        reader.fail(doc, "", "a scene file needs an \"objects\" array");
    SceneData scene;
    scene.file = file_name;
    for (auto& o : *objects) scene.roots.push_back(reader.object(o, "", 1));
    scene.objects = reader.made();
    return scene;
}

SceneData parse_scene_file(const std::filesystem::path& file, const ComponentRegistry& registry,
                           const TemplateSource& templates) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneFileError(file.string(), 0, "", "cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse_scene_text(buffer.str(), file.string(), registry, templates);
}

}  // namespace pk
