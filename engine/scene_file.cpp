// Reading scene files and templates into checked object trees. nlohmann's parser gives no
// positions for values, so a light pre-scan records the line of every '{' and a pre-order
// walk of the (order-keeping) document pairs them with the objects in the same order.
//
//   index_objects                the line of every JSON object (json_scan finds them)
//   Reader::component, object    components, press bindings, templates, children
//   parse_scene_text, _file      the document and its "objects"
// Field values by their described type, records and members are scene_values.cpp's.
#include "engine/scene_file.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/component.h"
#include "engine/json_scan.h"
#include "engine/scene_values.h"

namespace pk {

using scene_json::Json;

// Turns scene text into a SceneData tree, or throws one error carrying file, line and object.
// parse_scene_text() scans the text, parses it, maps each JSON object's address to its line, and
// hands each entry of "objects" to a Reader. The Reader copies in a template where one is named,
// lays the entry's own keys over it, recurses into children, and then checks depth and whole
// components. One Reader serves the whole document, so its count of objects made covers all the
// roots.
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
    // A plain object and one made from a template with a plain root both add 1. If that template's
    // root is itself a template entry, expansions is 2 and the object adds 2.
    return deepest + std::max(1, data.expansions);
}

// `byte` counts from 0, and only newlines before it matter: in "{\n x" the x is byte 3, past one
// newline, so the result is 2.
int line_of_byte(const std::string& text, std::size_t byte) {
    int line = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

class Reader : public scene_json::Values {
public:
    Reader(std::string file, const ComponentRegistry& registry, const TemplateSource& templates,
           std::unordered_map<const Json*, int> lines)
        : Values(std::move(file), std::move(lines)), registry_(registry), templates_(templates) {}

    // Resolves the type and each field name through the registry, so the data holds pointers to
    // descriptions rather than names. The code after each fail() relies on it not returning:
    // `type` and `f` are used without another test. Each value is checked alone here; rules
    // between fields wait for check_whole().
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
        // Must come before is_number(), which is true for integers as well: 5 is kept as an int,
        // 5.0 as a float.
        if (j.is_number_integer()) return to_int(j, owner, object, "a press argument");
        if (j.is_number()) return to_float(j, owner, object, "a press argument");
        fail(owner, object, "a press argument must be a text or a number");
    }

    // Keeps one component per type. Fields are appended, not replaced, so order decides: if a
    // template gives a field 1 and the scene gives it 2, the list holds both, and setting them in
    // turn leaves 2. Two entries of the same type within one file merge the same way.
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
        // The template is handled before the other keys, wherever it stands in the entry, because
        // the copy overwrites all of `data`.
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) fail(j, parent_name, "\"template\" must be a resource path");
            std::shared_ptr<const SceneData> source;
            try {
                // With no template source set, `source` stays null and the entry is refused below.
                // Only nesting errors are reported at this entry; an error of another kind thrown
                // while loading the template passes through unchanged.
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
            // Added to what the copied root already carried, which is how tree_depth() sees chains
            // of templates.
            ++data.expansions;
        } else {
            count_made(1, j, parent_name);
        }
        // Read ahead of the remaining keys so that their errors can name the object. Without a
        // "name" the template's name stays; an empty one is refused even over a template.
        if (auto n = j.find("name"); n != j.end()) {
            if (!n->is_string()) fail(j, parent_name, "\"name\" must be a text");
            data.name = n->get<std::string>();
        }
        if (data.name.empty()) fail(j, parent_name, "an object needs a \"name\"");
        // Only this object takes the including file and line. Children copied from the template
        // keep their own, pointing into the template.
        data.file = file();
        data.line = line_of(j);
        const std::string& name = data.name;
        // Transform keys and "active" replace the template's values, while press bindings and
        // children are added after the template's.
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
                    // contains() must come before p["component"], since reading an absent key of a
                    // const object is undefined. A binding that is no object has no line of its
                    // own, so the error falls back to the owner's.
                    if (!p.is_object() || !p.contains("component") || !p.contains("method") ||
                        !p["component"].is_string() || !p["method"].is_string())
                        fail(p.is_object() ? p : j, name,
                             "a press binding needs \"component\" and \"method\"");
                    const std::string comp = p["component"].get<std::string>();
                    const std::string method = p["method"].get<std::string>();
                    const TypeInfo* type = registry_.find(comp);
                    if (!type)
                        fail(p, name, "unknown component \"" + comp + "\" in a press binding");
                    // Checked at load, so a misspelt method is reported with its line here and not
                    // when the button is pressed.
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
        // Levels above this object plus the depth of its tree, template copies included. At level
        // 31 a tree 2 deep gives 30 + 2 = 32 and passes; one 3 deep is refused.
        if (level - 1 + tree_depth(data) > kMaxObjectDepth) {
            fail(j, name,
                 "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                     " levels (templates included)");
        }
        // Has to wait until all keys are read, because "components" may add to a component that
        // the template began.
        for (const auto& c : data.components) check_whole(c, j, name);
        return data;
    }

    // A component's rule between its fields, on the component as it will be built: its
    // fields' defaults, then what the file (and a template beneath it) gives them.
    void check_whole(const ComponentData& c, const Json& at, const std::string& object) const {
        if (!c.type->check) return;
        // A throwaway component, built only for the check and attached to no object. Setting the
        // fields in list order lets the file's later values win over the template's.
        const std::unique_ptr<Component> built = c.type->make();
        for (const auto& [field, value] : c.fields) field->set(*built, value);
        const std::string problem = c.type->check(*built);
        if (!problem.empty()) fail(at, object, c.type->name + ": " + problem);
    }

    std::size_t made() const { return made_; }

private:
    // Adds first and then compares, so exactly kMaxSceneObjects is still allowed. object() is
    // const, which is why made_ is mutable.
    void count_made(std::size_t objects, const Json& at, const std::string& object) const {
        made_ += objects;
        if (made_ > kMaxSceneObjects) {
            fail(at, object,
                 "the file makes more than " + std::to_string(kMaxSceneObjects) +
                     " objects (templates included)");
        }
    }

    const ComponentRegistry& registry_;
    const TemplateSource& templates_;
    mutable std::size_t made_ = 0;  // objects made so far, templates' copies included
};

}  // namespace

SceneData parse_scene_text(const std::string& text, const std::string& file_name,
                           const ComponentRegistry& registry, const TemplateSource& templates) {
    // Runs before the parser, so a fault the scan finds is reported with the scan's own line and
    // message.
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
    // The map's keys are addresses inside `doc`, so the document must be neither moved nor changed
    // while `reader` is in use.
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
    // Taken after all roots are read. When this scene serves as a template, this is the number
    // each use of it adds to the including file's count.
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
