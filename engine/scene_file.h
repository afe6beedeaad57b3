// Scene files and object templates: JSON under assets/scenes and assets/resources, read
// into checked object trees before anything is built. A file that is malformed, names an
// unknown component or field, or gives a field a value of the wrong type is refused with
// its file, line and object.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/type_info.h"

namespace pk {

// Limits a scene file is held to; each is far beyond what a real scene needs.
// Levels of children; an object counts as many as the templates expanded into it.
inline constexpr int kMaxObjectDepth = 32;
// Objects one file makes, the copies of its templates included.
inline constexpr std::size_t kMaxSceneObjects = 10000;
inline constexpr float kMaxPosition = 1000000.0f;  // layout units from the parent
inline constexpr float kMaxScale = 10000.0f;

struct ComponentData {
    const TypeInfo* type = nullptr;
    std::vector<std::pair<const FieldInfo*, FieldValue>> fields;
};

struct ObjectData {
    std::string name;
    bool active = true;
    Vec3 position{};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    std::vector<ComponentData> components;
    std::vector<PressBinding> press;
    std::vector<ObjectData> children;
    std::string file;  // where the object is written: the scene, or the template it came from
    int line = 0;
    // Templates expanded into this very object: its entry's, and the template's root's own.
    int expansions = 0;
};

struct SceneData {
    std::string file;
    std::vector<ObjectData> roots;
    std::size_t objects = 0;  // in all of the trees
};

class SceneFileError : public std::runtime_error {
public:
    SceneFileError(const std::string& file, int line, const std::string& object,
                   const std::string& message);
    std::string file, object;
    int line;
};

// Thrown by a template source asked for a template it will not read: one still being read
// (the templates include each other), or one nested past kMaxObjectDepth templates. The
// reader reports it at the including entry.
class TemplateNestingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads a template by resource path ("Prefab/PrefabPlayed") for {"template": ...} entries.
using TemplateSource = std::function<std::shared_ptr<const SceneData>(const std::string& path)>;

SceneData parse_scene_text(const std::string& text, const std::string& file_name,
                           const ComponentRegistry& registry, const TemplateSource& templates);
SceneData parse_scene_file(const std::filesystem::path& file, const ComponentRegistry& registry,
                           const TemplateSource& templates);

}  // namespace pk
