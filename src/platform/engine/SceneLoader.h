// Builds a scene from its JSON file: objects, includes, transforms, components by type name
// and their fields. Bad objects, types, fields and references are logged with the file and
// object path and skipped; only an unreadable or malformed file fails the load.
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quill::platform {

class GameObject;
class Scene;

class SceneLoader {
public:
    // The file each object was written in, includes followed: tools report content by it.
    using Origins = std::unordered_map<const GameObject*, std::string>;

    // `file` is inside the content folder, or absolute. On failure `error` says why
    // (malformed JSON as "file:line:column: message").
    static bool Load(Scene& scene, const std::string& file, std::string* error = nullptr,
                     Origins* origins = nullptr);
    static bool LoadText(Scene& scene, std::string_view text, const std::string& file,
                         std::string* error = nullptr, Origins* origins = nullptr);
    // "line L, column C" of a byte offset, for parse errors.
    static std::string Location(std::string_view text, std::size_t offset);
    // Why nlohmann could not read `text`: "line L, column C: message" for malformed JSON, the
    // message alone for a number too large for a double, which comes without a position.
    static std::string ParseFailure(std::string_view text, const std::exception& failure);
};

}  // namespace quill::platform
