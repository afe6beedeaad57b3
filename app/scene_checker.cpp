// The scene checker. Every rule is general: what a field names comes from its description
// (its FieldRole), a press binding must name a component its object has, a template is any
// object the running game copies, and the catalogue of games names what is there.
//
// Sections: finding the files · reading them · what scene data names · playing a scene ·
// the report.
#include "app/scene_checker.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>

#include "app/catalogue_check.h"
#include "app/game_setup.h"
#include "app/picture_check.h"
#include "engine/animation_controller.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine_host.h"
#include "engine/json_scan.h"
#include "engine/pointer.h"
#include "engine/reach.h"
#include "engine/scene_file.h"

namespace pk::app {

namespace fs = std::filesystem;

std::string CheckFinding::text() const {
    std::string out = file + ":" + std::to_string(line) + ": ";
    if (!object.empty()) out += "object \"" + object + "\": ";
    return out + message;
}

namespace {

// ---------------------------------------------------------------- finding the files

// Resource path (or scene name) -> file, the first root that has it winning, as at run time.
using FileMap = std::map<std::string, fs::path>;

// Walks the folder under the roots in their given order. A root that lacks the folder sets the
// error code, which ends its loop before the first step, so it adds nothing.
FileMap json_files(const std::vector<fs::path>& roots, const std::string& folder) {
    FileMap out;
    for (const auto& root : roots) {
        std::error_code ec;
        const fs::path base = root / folder;
        for (auto it = fs::recursive_directory_iterator(base, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            // The key is the path below the folder without its extension: with the folder
            // "scenes", the file scenes/farm/pond.json becomes "farm/pond".
            std::string key =
                it->path().lexically_relative(base).replace_extension().generic_string();
            // emplace leaves an existing key alone, which is what lets an earlier root win over a
            // later one.
            out.emplace(std::move(key), it->path());
        }
    }
    return out;
}

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Templates are the resource files with "objects" at their top level; the rest are
// animation controllers. A file too broken to parse goes by whether it mentions "objects".
bool is_template(const fs::path& file) {
    const std::string text = read_text(file);
    // The scan comes first, and the parse is told not to throw, so a broken file falls through to
    // the text search below instead of ending the check.
    if (!scan_json(text).error) {
        const auto doc = nlohmann::json::parse(text, nullptr, false);
        if (!doc.is_discarded()) return doc.is_object() && doc.contains("objects");
    }
    // The guess decides which reader gets the broken file, read_template or check_controller, and
    // so whose message describes the damage.
    return text.find("\"objects\"") != std::string::npos;
}

// ---------------------------------------------------------------- reading them

class Checker {
public:
    explicit Checker(const CheckOptions& options) : options_(options), engine_(make_engine()) {}

    // The order matters: the files under "resources" are looked through before a scene is played,
    // and a scene's own data is walked before it plays. Both fill missing_, which play() consults
    // to keep quiet about what is already reported.
    std::vector<CheckFinding> run() {
        const FileMap scenes = json_files(options_.roots, "scenes");
        for (const auto& [path, file] : json_files(options_.roots, "resources")) {
            if (!is_template(file))
                check_controller(file);
            else if (auto data = read_template(path, file))
                walk_all(*data);
        }
        for (const auto& [name, file] : scenes) {
            std::shared_ptr<const SceneData> data;
            try {
                // A refused scene leaves data null after its error is noted, so it is neither
                // walked nor played, and the loop goes on with the next one.
                data = engine_->scene_data(name);
            } catch (const SceneFileError& e) {
                refused(e);
            }
            if (!data) continue;
            walk_all(*data);
            // The list of scenes narrows the playing alone. A scene left out of it has still been
            // read and walked above.
            if (options_.scenes.empty() ||
                std::count(options_.scenes.begin(), options_.scenes.end(), name))
                play(name, file);
        }
        for (auto& f : check_catalogue(*engine_)) add(std::move(f));
        for (auto& f : check_pictures(options_.roots)) add(std::move(f));
        // The findings are moved out, so a Checker is good for one run.
        return std::move(findings_);
    }

private:
    // Used for the engine that reads the files and again for each scene played. The component
    // types are registered here, before a caller can read a scene or template with the engine, and
    // the extra ones go in only when the options supply a function for them.
    std::unique_ptr<EngineHost> make_engine() const {
        EngineConfig config;
        config.asset_roots = options_.roots;
        config.echo_log = false;
        auto engine = std::make_unique<EngineHost>(std::move(config));
        register_game_components(*engine);
        if (options_.more_components) options_.more_components(engine->registry());
        return engine;
    }

    // A resource reported missing from the files is not reported again when playing.
    void add_missing(CheckFinding f, const std::string& name) {
        // The quotes are stored with the name so that a search for it matches the whole name:
        // "cat" in quotes is not found in a text that quotes "cat_big".
        missing_.insert("\"" + name + "\"");
        add(std::move(f));
    }

    // Keeps the first finding for a given file, line and message and drops repeats, such as one
    // picture missing from several tracks of the same state. The object is not part of the key, so
    // findings that differ in nothing else count as one.
    void add(CheckFinding f) {
        if (seen_.insert(f.file + ":" + std::to_string(f.line) + ":" + f.message).second)
            findings_.push_back(std::move(f));
    }

    void refused(const SceneFileError& e) {
        std::string message = e.what();
        // The error's text begins with its file, line and object, which the finding keeps apart.
        const std::string prefix = e.file + ":" + std::to_string(e.line) + ": " +
                                   (e.object.empty() ? "" : "object \"" + e.object + "\": ");
        if (message.rfind(prefix, 0) == 0) message = message.substr(prefix.size());
        add({e.file, e.line, e.object, message});
    }

    // Returns null when the file is refused, and run() then skips the walk. A template with the
    // wrong number of roots gets a finding but is still returned, so the names inside it are
    // checked too.
    std::shared_ptr<const SceneData> read_template(const std::string& path, const fs::path& file) {
        try {
            auto data = engine_->template_data(path);
            if (data && data->roots.size() != 1)
                add({file.string(), 1, "", "a template file must have exactly one root object"});
            return data;
        } catch (const SceneFileError& e) {
            refused(e);
        }
        return nullptr;
    }

    void check_controller(const fs::path& file) {
        const LoadedController& loaded = load_animation_controller(file);
        if (!loaded.controller) {
            // "line N: ..." where the reader knows the line.
            int line = 0;
            std::string error = loaded.error;
            if (std::sscanf(error.c_str(), "line %d: ", &line) == 1)
                error = error.substr(error.find(": ") + 2);
            add({file.string(), line, "", "animation controller refused: " + error});
            return;
        }
        for (const auto& state : loaded.controller->states) {
            for (const auto& track : state.tracks) {
                for (const auto& picture : track.pictures) {
                    if (!engine_->resources().resource(picture, ".svg")) {
                        add_missing({file.string(), 0, "",
                                     "state \"" + state.name + "\" shows the picture \"" + picture +
                                         "\", which does not exist"},
                                    picture);
                    }
                }
            }
        }
    }

    // ------------------------------------------------------------ what scene data names

    void walk_all(const SceneData& data) {
        for (const auto& root : data.roots) walk(root, "");
    }

    // Checks one object and then its children, passing its path down: a child Hand of Arm under a
    // root Cat is reported as "Cat/Arm/Hand".
    void walk(const ObjectData& o, const std::string& parent) {
        const std::string path = parent.empty() ? o.name : parent + "/" + o.name;
        // Ties a message to this object's file, line and path. named() and check_targets() report
        // through it and so need not know the object's place.
        auto at = [&](const std::string& message) { add({o.file, o.line, path, message}); };
        // Looked up before the fields are read, because a state named by a component is checked
        // against this player's controller, whichever of the two comes first in the object. With
        // several players the last one counts.
        const ComponentData* animation = nullptr;
        for (const auto& c : o.components)
            if (c.type->name == "AnimationPlayer") animation = &c;
        for (const auto& c : o.components) {
            for (const auto& [field, value] : c.fields) {
                if (field->role == FieldRole::None) continue;
                const std::string what = c.type->name + "." + field->name;
                // A field's value is one of several types. Text and lists of text are looked up,
                // with each entry of a list checked as if it stood alone; values of other types
                // are passed over.
                if (const auto* text = std::get_if<std::string>(&value))
                    named(animation, field->role, what, *text, at);
                if (const auto* list = std::get_if<StringList>(&value))
                    for (const auto& text : *list) named(animation, field->role, what, text, at);
            }
        }
        if (animation) check_targets(o, *animation, at);
        for (const auto& binding : o.press) {
            bool has = false;
            for (const auto& c : o.components) has = has || c.type->name == binding.component;
            if (!has)
                at("a press calls " + binding.component + "." + binding.method +
                   ", but the object has no " + binding.component);
        }
        for (const auto& child : o.children) walk(child, path);
    }

    // Gives empty text both when the component has no such field and when its value is not text.
    // controller() turns that into null.
    static std::string field_text(const ComponentData& c, const char* name) {
        for (const auto& [field, value] : c.fields)
            if (field->name == name)
                if (const auto* text = std::get_if<std::string>(&value)) return *text;
        return {};
    }

    // Null stands for three cases: no path given, no such file, and a controller the loader
    // refused. The last two have findings of their own, from the Controller role in named() and
    // from check_controller().
    const AnimationController* controller(const std::string& path) {
        if (path.empty()) return nullptr;
        const auto file = engine_->resources().resource(path, ".json");
        return file ? load_animation_controller(*file).controller.get() : nullptr;
    }

    template <class At>
    void named(const ComponentData* animation, FieldRole role, const std::string& what,
               const std::string& value, At& at) {
        // An empty value counts as a field left unset, not as a missing resource.
        if (value.empty()) return;
        // Records the name in missing_ as well as reporting it, so the log line that the same name
        // causes during play is recognised by names_missing().
        auto missing = [&](const char* kind) {
            missing_.insert("\"" + value + "\"");
            at(what + " names the " + kind + " \"" + value + "\", which does not exist");
        };
        switch (role) {
            case FieldRole::None:
                break;
            case FieldRole::Picture:
                if (!engine_->resources().resource(value, ".svg")) missing("picture");
                break;
            case FieldRole::Clip:
                if (!engine_->resources().clip_file(value)) missing("sound clip");
                break;
            case FieldRole::Template:
                try {
                    if (!engine_->template_data(value)) missing("template");
                } catch (const SceneFileError&) {
                    // Refused: reported with the template file itself.
                }
                break;
            case FieldRole::Controller:
                if (!engine_->resources().resource(value, ".json")) missing("animation controller");
                break;
            case FieldRole::State: {
                // A state has meaning only within a controller, so it is looked up in the one
                // named by the object's own AnimationPlayer. Without a usable controller the
                // finding says so and the state's name stays out of missing_.
                const AnimationController* c =
                    animation ? controller(field_text(*animation, "controller")) : nullptr;
                if (!c) {
                    at(what + " names the state \"" + value +
                       "\", but the object has no animation controller");
                } else if (!c->state(value)) {
                    missing("animation state");
                }
                break;
            }
        }
    }

    // Every part a controller's tracks move must be there under the animated object.
    template <class At>
    void check_targets(const ObjectData& o, const ComponentData& animation, At& at) {
        // Without a controller there are no tracks to compare, and the reason has been reported
        // elsewhere.
        const AnimationController* c = controller(field_text(animation, "controller"));
        if (!c) return;
        // Several states often move the same part. A missing target is reported once, with the
        // first state that moves it.
        std::set<std::string> told;
        for (const auto& state : c->states) {
            for (const auto& track : state.tracks) {
                if (track.target.empty() || told.count(track.target)) continue;
                const ObjectData* part = &o;
                // The target is a path of child names below the animated object. "arm/hand" looks
                // for a child "arm" of o, then a child "hand" of that; the first child with a
                // matching name is taken, and a step that finds none leaves part null and ends the
                // loop.
                std::stringstream steps(track.target);
                for (std::string step; part && std::getline(steps, step, '/');) {
                    const ObjectData* next = nullptr;
                    for (const auto& child : part->children)
                        if (!next && child.name == step) next = &child;
                    part = next;
                }
                if (!part) {
                    told.insert(track.target);
                    at("animation state \"" + state.name + "\" moves \"" + track.target +
                       "\", which the object does not have");
                }
            }
        }
    }

    // ------------------------------------------------------------ playing a scene

    void play(const std::string& name, const fs::path& file) {
        // The game's state is cleared and a new engine built for each scene, so the outcome does
        // not depend on which scenes were played before it.
        reset_game_state();
        auto engine = make_engine();
        std::set<std::string> copied;
        // Set before the scene is loaded, so that a copy made during loading is seen too. A source
        // is checked at its first copy in this play and its path remembered, since a game may copy
        // the same template many times.
        engine->world().on_copy = [&](const SceneObject& source) {
            if (copied.insert(source.path()).second) check_reach(source, file);
        };
        if (!engine->load_scene_now(name)) return;  // refused: reported when it was read
        // The first half untouched; then, as a child would, a press on one pressable thing
        // after another, dragged towards the middle and let go: most templates are copied
        // only when something is pressed or dragged.
        const int frames = static_cast<int>(options_.seconds * 60);
        int frame = 0;
        // Advances the game by a sixtieth of a second and tells whether to go on. It answers false
        // once the frames are used up or another scene has become active, because what happens
        // there belongs to that scene's own play.
        auto step = [&] {
            engine->step(1.0 / 60);
            // Pictures are looked up when a frame is drawn.
            if (frame % 10 == 0) engine->draw_list();
            ++frame;
            return frame < frames && engine->active_scene() == name;
        };
        bool going = frames > 0;
        while (going && frame < frames / 2) going = step();
        // One touch takes 29 frames: 1 for the press, 8 for the drag and 20 after letting go. The
        // 360 frames of the default second half hold 12 whole touches and the start of a
        // thirteenth.
        for (std::size_t touch = 0; going;) {
            // Asked again before every touch, because objects move, appear and vanish. With
            // nothing to press, one frame passes and the search is repeated.
            const std::vector<Vec2> targets = pressable_points(*engine);
            if (targets.empty()) {
                going = step();
                continue;
            }
            // The counter runs on across touches and is wrapped to the current number of targets.
            // With three targets, touches 0 to 4 go to 0, 1, 2, 0, 1.
            const Vec2 at = targets[touch++ % targets.size()];
            const Vec2 middle = engine->screen_size() * 0.5f;
            engine->pointer().press(at);
            going = step();
            for (int i = 1; going && i <= 8; ++i) {
                // The drag covers the way in eighths: from x 100 towards a middle at 500 it passes
                // 150, 200 and so on, and reaches 500 at the eighth step.
                engine->pointer().move(at + (middle - at) * (static_cast<float>(i) / 8));
                going = step();
            }
            engine->pointer().release();
            for (int i = 0; going && i < 20; ++i) going = step();
        }
        engine->pointer().release();
        for (const auto& line : engine->trace().lines()) {
            const auto event = nlohmann::json::parse(line);
            const std::string kind = event.value("event", "");
            const std::string text = event.value("text", "");
            if (kind == "scene_loaded" && event.value("scene", "") != name)
                break;  // what follows is another scene's
            // A fault is reported whatever its text. A log line counts only when it tells of a
            // missing resource that the files have not already given away, such as a name put
            // together by code.
            if (kind == "fault" ||
                (kind == "log" && is_missing_resource(text) && !names_missing(text))) {
                add({file.string(), 0, "",
                     "while playing " + std::to_string(static_cast<int>(options_.seconds)) +
                         " s: " + text});
            }
        }
        // The hook refers to local variables of this call, so it is taken off before they go. The
        // engine is destroyed before the last reset, so that state changed while it shuts down is
        // cleared as well.
        engine->world().on_copy = nullptr;
        engine.reset();
        reset_game_state();
    }

    // Where a finger lands on each enabled collider on the screen, in the order of the world.
    static std::vector<Vec2> pressable_points(EngineHost& engine) {
        std::vector<Vec2> out;
        // The main camera is preferred and the drawing camera stands in for it. With neither, no
        // position can be turned into a screen point and the list stays empty.
        Camera* camera = engine.find_main_camera();
        if (!camera) camera = engine.drawing_camera();
        if (!camera) return out;
        const Vec2 screen = engine.screen_size();
        engine.world().visit(
            [&](SceneObject& o) {
                for (auto& c : o.components()) {
                    const auto* collider = dynamic_cast<const Collider*>(c.get());
                    if (!collider || !collider->enabled) continue;
                    const Vec3 at = camera->world_to_screen(o.position());
                    // The right and bottom limits are excluded: on a screen 800 wide, x 799.5 is
                    // on it and x 800 is off.
                    if (at.x >= 0 && at.y >= 0 && at.x < screen.x && at.y < screen.y)
                        out.push_back({at.x, at.y});
                    // One point per object is enough, as it is the object's position and would be
                    // the same for a second collider.
                    break;
                }
            },
            true);
        return out;
    }

    bool names_missing(const std::string& text) const {
        // The stored names carry their quotes, so a log line is matched only if it quotes the name
        // in the same way.
        for (const auto& name : missing_)
            if (text.find(name) != std::string::npos) return true;
        return false;
    }

    static bool is_missing_resource(const std::string& text) {
        // These are the openings of the engine's own log messages, compared from the first
        // character. If the wording changes there, this list must follow, or such lines pass
        // without a finding.
        for (const char* start : {"no picture", "no sound clip", "no animation controller",
                                  "animation controller ", "animation state "})
            if (text.rfind(start, 0) == 0) return true;
        return false;
    }

    // A copied object is a template: none of its colliders may reach into the square that
    // any window shape's view stays inside.
    void check_reach(const SceneObject& source, const fs::path& file) {
        // An empty answer means that no collider lies within reach; otherwise it is text naming
        // the one that does.
        const std::string inside = collider_within_reach(source);
        if (!inside.empty()) {
            add({file.string(), 0, source.path(),
                 "is copied by the game, but the collider of " + inside + " lies within " +
                     std::to_string(static_cast<int>(kOutOfReach)) +
                     " layout units of the main camera: park the template further out"});
        }
    }

    // Held by reference, so the options must outlive the Checker. It must also stay declared
    // before engine_, whose initialiser calls make_engine() and reads it.
    const CheckOptions& options_;
    std::unique_ptr<EngineHost> engine_;  // reads every file once, like the game
    std::vector<CheckFinding> findings_;
    std::set<std::string> seen_;
    std::set<std::string> missing_;  // quoted names of resources found missing in the files
};

}  // namespace

// ---------------------------------------------------------------- the report

std::vector<CheckFinding> check_assets(const CheckOptions& options) {
    // The Checker lives just for this expression, well within the life of the options it refers
    // to.
    return Checker(options).run();
}

int run_check(const CheckOptions& options, std::ostream& out) {
    const auto findings = check_assets(options);
    for (const auto& f : findings) out << f.text() << '\n';
    // The counts come from a fresh look at the folders and include each name once, even if several
    // roots have it. They cover what was read, so a narrowed list of scenes to play does not lower
    // them.
    out << (findings.empty() ? "no findings" : std::to_string(findings.size()) + " finding(s)")
        << " in " << json_files(options.roots, "scenes").size() << " scenes and "
        << json_files(options.roots, "resources").size()
        << " templates and animation controllers\n";
    return findings.empty() ? 0 : 1;
}

}  // namespace pk::app
