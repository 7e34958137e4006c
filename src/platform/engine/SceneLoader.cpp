/*
 * Turns scene JSON into game objects in two passes. The first walks the entries depth first,
 * creates objects and components at once and queues their JSON fields. The second writes the
 * queued fields through the type registry, when every object of the load, included ones too,
 * already exists. Load reads the text and hands it to LoadText, which parses it and runs both
 * passes of one Builder while the scene holds activation back. An include re-enters the first pass
 * with the same queue and the same stack of open files.
 */
#include "platform/engine/SceneLoader.h"

#include <fmt/format.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/services/Content.h"

namespace quill::platform {

namespace {

constexpr const char* kFormat = "quillmire-scene/1";

// Fields waiting for ApplyFields. The Ref lets that pass notice a component that has gone since it
// was queued; file and objectPath are kept so that a late warning can still name where the entry
// was written.
struct PendingFields {
    Ref<Component> component;
    Json fields;
    std::string file;
    std::string objectPath;
};

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored, so the byte offsets of parse errors fit the text. An
    // empty file gives an empty string, not nullopt, and so fails in the parse.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path Locate(const std::string& file) {
    const std::filesystem::path path(file);
    if (path.is_absolute()) return path;
    return Content::Root() / path;
}

// Parses a whole file; on failure fills `error` with the file and why.
std::optional<Json> Parse(std::string_view text, const std::string& file, std::string* error) {
    // Catches the base exception type, because a number that is too large is thrown as
    // out_of_range and not as parse_error.
    try {
        return Json::parse(text);
    } catch (const Json::exception& failure) {
        if (error) *error = fmt::format("{}: {}", file, SceneLoader::ParseFailure(text, failure));
        return std::nullopt;
    }
}

// An include names a file inside the content folder; a scene file cannot reach beyond it.
std::optional<std::string> IncludedFile(const std::string& file, const std::string& include) {
    const std::filesystem::path requested(include);
    // An absolute include is refused outright; the rest are taken relative to the folder of the
    // file that includes them.
    if (requested.empty() || requested.has_root_path()) return std::nullopt;
    // From "levels/a.json", "../props/b.json" becomes "props/b.json", while "../../b.json" becomes
    // "../b.json" and is refused below.
    const std::filesystem::path path =
        (std::filesystem::path(file).parent_path() / requested).lexically_normal();
    std::filesystem::path root = Content::Root().lexically_normal();
    // A root written with a trailing slash ends in an empty file name; dropping it leaves the
    // plain folder to compare with.
    if (!root.has_filename()) root = root.parent_path();
    // The path is absolute only when the including file was; a relative one already counts from
    // the content folder.
    const std::filesystem::path inside = path.is_absolute() ? path.lexically_relative(root) : path;
    // Normalizing leaves ".." only at the front of a relative path, so the first element tells
    // whether it climbs out.
    if (inside.empty() || *inside.begin() == "..") return std::nullopt;
    // Returns the joined path, not `inside`: it stays absolute under an absolute scene file, and
    // Locate takes both kinds.
    return path.string();
}

// Holds the state of one load. BuildFile must come before ApplyFields, which works through what
// the build has queued.
class Builder {
public:
    Builder(Scene& scene, SceneLoader::Origins* origins) : scene_(scene), origins_(origins) {}

    // Returns false only for a wrong top level, before any entry is built; a bad entry is logged
    // and its siblings still load. Include calls this again with its own parent, so the top
    // entries of an included file become children of that parent.
    bool BuildFile(const Json& root, const std::string& file, Transform* parent,
                   std::string* error) {
        const Json* objects = &root;
        if (root.is_object()) {
            // A missing format is accepted, and so is a bare array. The contains test must come
            // first, because nlohmann's const operator[] may not be used with a missing key.
            if (root.contains("format") && root["format"] != kFormat) {
                if (error)
                    *error = fmt::format("{}: unknown format {}", file, root["format"].dump());
                return false;
            }
            auto it = root.find("objects");
            if (it == root.end() || !it->is_array()) {
                if (error) *error = fmt::format("{}: no \"objects\" array", file);
                return false;
            }
            objects = &*it;
        } else if (!root.is_array()) {
            if (error) *error = fmt::format("{}: a scene file is an object with \"objects\"", file);
            return false;
        }
        // The file is on the stack just while its entries are built. Include can then see a cycle,
        // yet the same file may be included twice side by side.
        includeStack_.push_back(file);
        for (const Json& entry : *objects) BuildEntry(entry, file, parent);
        includeStack_.pop_back();
        return true;
    }

    void ApplyFields() {
        for (PendingFields& pending : pending_) {
            Component* component = pending.component.get();
            if (!component) continue;
            const TypeInfo* type = TypeRegistry::TypeOf(*component);
            ReadContext context;
            context.file = pending.file;
            context.objectPath = pending.objectPath;
            context.holder = component->gameObject();
            for (auto& [key, value] : pending.fields.items()) {
                // AddComponent queues the whole entry, and its "type" key has already done its
                // work in choosing the component.
                if (key == "type") continue;
                const FieldInfo* field = type->FindField(key);
                if (!field) {
                    context.Warn(fmt::format("{} has no field {}", type->name, key));
                    continue;
                }
                // The try surrounds a single field, so a value that cannot be read costs that
                // field and the ones after it are still written.
                try {
                    field->write(static_cast<Object*>(component), value, context);
                } catch (const std::exception& failure) {
                    context.Warn(fmt::format("{}.{}: {}", type->name, key, failure.what()));
                }
            }
        }
    }

private:
    void Warn(const std::string& file, const std::string& path, const std::string& message) {
        Log::Info("{}: {}: {}", file, path.empty() ? "/" : path, message);
    }

    void BuildEntry(const Json& entry, const std::string& file, Transform* parent) {
        // The entry has no object of its own yet, so warnings about it name the parent.
        const std::string parentPath = parent ? Scene::PathOf(parent->gameObject()) : "";
        if (!entry.is_object()) {
            Warn(file, parentPath, "an object entry must be a JSON object, got " + entry.dump());
            return;
        }
        // An include takes over the whole entry: with {"include": "x.json", "name": "A"} no object
        // A is made and the name is not looked at.
        if (entry.contains("include")) {
            Include(entry["include"], file, parent, parentPath);
            return;
        }
        BuildObject(entry, file, parent);
    }

    void Include(const Json& value, const std::string& file, Transform* parent,
                 const std::string& parentPath) {
        if (!value.is_string()) {
            Warn(file, parentPath, "include needs a path, got " + value.dump());
            return;
        }
        const auto inside = IncludedFile(file, value.get<std::string>());
        if (!inside) {
            Warn(file, parentPath,
                 "include " + value.dump() + " is outside the content folder, skipped");
            return;
        }
        const std::string& included = *inside;
        // The names can be compared as text because IncludedFile normalizes them. If a.json
        // includes b.json and that includes a.json, the stack holds both and the second a.json is
        // refused.
        for (const std::string& open : includeStack_) {
            if (open == included) {
                Warn(file, parentPath, "include cycle through " + included);
                return;
            }
        }
        const auto text = ReadFile(Locate(included));
        if (!text) {
            Warn(file, parentPath, "cannot read included file " + included);
            return;
        }
        // A separate error string keeps a broken include out of the caller's result: it is logged,
        // and the outer file goes on loading.
        std::string error;
        const auto root = Parse(*text, included, &error);
        if (!root || !BuildFile(*root, included, parent, &error)) Log::Write(error);
    }

    // Creates the object first, since its path and its children's parent depend on it, then
    // handles its own keys, transform, components and children in that order. The queue keeps this
    // order, so an object's transform fields are written before those of its components and
    // children.
    void BuildObject(const Json& entry, const std::string& file, Transform* parent) {
        static const std::vector<std::string> known = {
            "name", "active", "layer", "tag", "transform", "rect", "components", "children"};
        const auto name = entry.find("name");
        // Tested before anything is created, so a skipped object leaves nothing in the scene, and
        // its children are skipped with it.
        if (name != entry.end() && !name->is_string()) {
            Warn(file, parent ? Scene::PathOf(parent->gameObject()) : "",
                 "an object's name must be a string, got " + name->dump() + "; object skipped");
            return;
        }
        // Stays null when RectTransform is not registered. The object is still created, and
        // QueueTransform warns that the rect cannot be used.
        const TypeInfo* rectType =
            entry.contains("rect") ? TypeRegistry::Find("RectTransform") : nullptr;
        GameObject* object = scene_.CreateGameObject(
            name != entry.end() ? name->get<std::string>() : "GameObject", parent, rectType);
        // Objects from an include are recorded under the included file, not the scene that pulled
        // it in.
        if (origins_) (*origins_)[object] = file;
        const std::string path = Scene::PathOf(object);
        for (auto& [key, value] : entry.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end())
                Warn(file, path, "unknown key " + key);
        }
        bool active = true;
        // SetActive is called only when the key was there and readable; otherwise the object keeps
        // the state it was created with.
        if (ReadKey(entry, "active", active, file, path)) object->SetActive(active);
        ReadKey(entry, "layer", object->layer, file, path);
        ReadKey(entry, "tag", object->tag, file, path);
        QueueTransform(object, entry, file, path, rectType != nullptr);
        if (auto it = entry.find("components"); it != entry.end()) {
            if (!it->is_array()) {
                Warn(file, path, "components must be an array");
            } else {
                for (const Json& component : *it) AddComponent(object, component, file, path);
            }
        }
        if (auto it = entry.find("children"); it != entry.end()) {
            if (!it->is_array()) {
                Warn(file, path, "children must be an array");
            } else {
                // Goes through BuildEntry, not straight to BuildObject, so that a child may be an
                // include too.
                for (const Json& child : *it) BuildEntry(child, file, object->transform());
            }
        }
    }

    // One of the object's own keys, read the way a component field is; false when absent or
    // of the wrong kind (logged).
    template <class T>
    bool ReadKey(const Json& entry, const char* key, T& value, const std::string& file,
                 const std::string& path) {
        const auto it = entry.find(key);
        if (it == entry.end()) return false;
        ReadContext context;
        try {
            FieldCodec<T>::Read(*it, value, context);
            return true;
        } catch (const std::exception& failure) {
            Warn(file, path, fmt::format("{}: {}", key, failure.what()));
            return false;
        }
    }

    // Gathers "rect" and "transform" into one set of fields for the object's transform.
    // {"transform": {"position": P, "scale": S}} is queued as localPosition P and localScale S.
    // Keys inside the rect go through under their own names, apart from rotation and scale.
    void QueueTransform(GameObject* object, const Json& entry, const std::string& file,
                        const std::string& path, bool rect) {
        Json fields = Json::object();
        if (rect) {
            if (!entry["rect"].is_object()) {
                Warn(file, path, "rect must be an object");
            } else {
                fields = entry["rect"];
            }
        } else if (entry.contains("rect")) {
            Warn(file, path, "rect needs the UI's RectTransform, which is not available");
        }
        if (auto it = entry.find("transform"); it != entry.end()) {
            if (!it->is_object()) {
                Warn(file, path, "transform must be an object");
            } else {
                for (auto& [key, value] : it->items()) {
                    if (key == "position")
                        fields["localPosition"] = value;
                    else if (key == "rotation")
                        fields["localEulerAngles"] = value;
                    else if (key == "scale")
                        fields["localScale"] = value;
                    else
                        Warn(file, path, "unknown transform key " + key);
                }
            }
        }
        // This follows the merge of the transform block, so a "rotation" or "scale" in the rect
        // replaces the one given there, whereas a "localPosition" in the rect has already been
        // replaced by the transform's "position".
        if (rect) {
            // Rotation and scale may sit inside the rect too.
            if (fields.contains("rotation"))
                fields["localEulerAngles"] = fields["rotation"], fields.erase("rotation");
            if (fields.contains("scale"))
                fields["localScale"] = fields["scale"], fields.erase("scale");
        }
        if (!fields.empty())
            pending_.push_back(
                {Ref<Component>(object->transform()), std::move(fields), file, path});
    }

    // Attaches the component at once but leaves its fields to the second pass. A bad entry is
    // logged and the object keeps its other components.
    void AddComponent(GameObject* object, const Json& json, const std::string& file,
                      const std::string& path) {
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
            Warn(file, path, "a component needs a \"type\": " + json.dump());
            return;
        }
        const std::string typeName = json["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        // A registered type without a factory cannot be made from a name, so it is reported as
        // unknown as well.
        if (!type || !type->createComponent) {
            Warn(file, path, "unknown component type " + typeName);
            return;
        }
        Component* component = object->AddComponent(type->createComponent());
        if (component) pending_.push_back({Ref<Component>(component), json, file, path});
    }

    Scene& scene_;
    SceneLoader::Origins* origins_ = nullptr;
    std::vector<PendingFields> pending_;
    std::vector<std::string> includeStack_;
};

}  // namespace

std::string SceneLoader::Location(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return fmt::format("line {}, column {}", line, offset - lineStart + 1);
}

std::string SceneLoader::ParseFailure(std::string_view text, const std::exception& failure) {
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 1, column 2:
    // syntax error ..." or "[json.exception.out_of_range.406] number overflow parsing '1e400'".
    std::string message = failure.what();
    if (message.starts_with("[json.exception.")) {
        if (auto end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    }
    // Only parse_error carries a byte position, so other failures return here with just the tag in
    // brackets removed.
    const auto* malformed = dynamic_cast<const Json::parse_error*>(&failure);
    if (!malformed) return message;
    if (auto colon = message.find(": "); colon != std::string::npos) message.erase(0, colon + 2);
    // nlohmann counts the byte from 1 and Location from 0: byte 2 becomes offset 1, which is
    // column 2. Byte 0 stays 0, so the subtraction cannot wrap around.
    return Location(text, malformed->byte == 0 ? 0 : malformed->byte - 1) + ": " + message;
}

bool SceneLoader::Load(Scene& scene, const std::string& file, std::string* error,
                       Origins* origins) {
    const auto text = ReadFile(Locate(file));
    if (!text) {
        if (error) *error = fmt::format("{}: cannot read the scene file", file);
        return false;
    }
    return LoadText(scene, *text, file, error, origins);
}

// `file` is not opened here; it names the text in messages and is the base for its relative
// includes.
bool SceneLoader::LoadText(Scene& scene, std::string_view text, const std::string& file,
                           std::string* error, Origins* origins) {
    const auto root = Parse(text, file, error);
    // Malformed text returns before the scene is touched, so scene.file keeps its former value.
    if (!root) return false;
    scene.file = file;
    Builder builder(scene, origins);
    // Held until ApplyFields is done, so that activation comes after the fields are written and
    // not while objects are half built.
    scene.HoldActivation();
    const bool built = builder.BuildFile(*root, file, nullptr, error);
    // Also runs when the build failed, with an empty queue, so both outcomes reach
    // ReleaseActivation.
    builder.ApplyFields();
    scene.ReleaseActivation();
    return built;
}

}  // namespace quill::platform
