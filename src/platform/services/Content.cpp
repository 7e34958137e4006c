/*
 * Locates the content folder and reads files below it. The root is worked out on first use by
 * DefaultRoot unless SetRoot replaces it, and ReadText passes its path through Resolve before
 * opening anything.
 */
#include "platform/services/Content.h"

#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace quill::platform {

namespace {
std::filesystem::path& root() {
    static std::filesystem::path path = Content::DefaultRoot();
    return path;
}
}  // namespace

void Content::SetRoot(const std::filesystem::path& folder) {
    // Made absolute so a later change of working directory does not move the root.
    root() = std::filesystem::absolute(folder).lexically_normal();
}

const std::filesystem::path& Content::Root() {
    return root();
}

std::filesystem::path Content::DefaultRoot() {
    std::error_code error;
    // The link leads to the running executable on Linux; if it cannot be read, the source folder
    // is used.
    const auto binaryFolder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (!error) {
        for (const auto& folder : {binaryFolder / "content",
                                   (binaryFolder / QUILL_CONTENT_FROM_BINARY).lexically_normal()})
            if (std::filesystem::is_directory(folder, error)) return folder;
    }
    return std::filesystem::path(QUILL_SOURCE_DIR) / "content";
}

std::optional<std::filesystem::path> Content::Resolve(std::string_view relative) {
    const std::filesystem::path path(relative);
    if (path.is_absolute()) return std::nullopt;
    const auto normal = path.lexically_normal();
    // Normalising first means only the leading part needs a look: "a/../b" becomes "b" and passes,
    // while "a/../../b" becomes "../b" and is refused.
    if (!normal.empty() && *normal.begin() == "..") return std::nullopt;
    return root() / normal;
}

std::optional<std::string> Content::ReadText(std::string_view relative) {
    const auto path = Resolve(relative);
    if (!path) {
        Log::Info("Content: {} is outside the content folder", relative);
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quill::platform
