// The game's data folder (scene files, audio, sprites, translations): asset paths in scene
// data are relative to it and may not leave it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quill::platform {

class Content {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // The content beside the executable, then an installed game's share/quillmire, then the
    // bundled folder next to the sources.
    static std::filesystem::path DefaultRoot();
    // Null when the path is absolute or climbs out of the content folder.
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
    static std::optional<std::string> ReadText(std::string_view relative);
};

}  // namespace quill::platform
