// The persistent data folder and whole-file I/O inside it. Writes are atomic: a failed or
// interrupted write leaves the previous file exactly as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quill::platform {

class Storage {
public:
    // Creates the folder; false (logged) when it cannot be created. Until this is called the
    // default folder is used.
    static bool SetDataFolder(const std::filesystem::path& folder);
    // Without a trailing slash, so that game code can append "/save.dat".
    static std::string persistentDataPath();
    // $XDG_DATA_HOME/quillmire, else ~/.local/share/quillmire.
    static std::filesystem::path DefaultDataFolder();

    // Every path below is relative to the data folder or absolute inside it; a path that
    // leaves the folder is refused with a log line.
    static bool Exists(const std::filesystem::path& path);
    // Nullopt when missing, or unreadable (logged).
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
    // Writes a temp file beside the target, syncs it and renames it over the target.
    static bool WriteAllText(const std::filesystem::path& path, std::string_view text);
    // Leaves an empty file (created when missing), written the same atomic way.
    static bool Truncate(const std::filesystem::path& path);
    // True once the file is gone, whether or not it was there.
    static bool Delete(const std::filesystem::path& path);
    // Replaces `to` atomically with a copy of `from`.
    static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to);
    // Moves `from` over `to`, replacing it.
    static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    static std::optional<std::uintmax_t> FileSize(const std::filesystem::path& path);

    enum class WriteFault { None, AtWrite, AtSync, BeforeRename };

    // Test-only: nothing in the game may call these.
    struct Testing {
        // The next atomic write fails at `fault` (AtWrite: after `bytes` bytes reached the temp
        // file), the way a full disk or an I/O error would interrupt it. With `file`, only the
        // next write of that file fails.
        static void FailNextWrite(WriteFault fault, std::size_t bytes = 0,
                                  const std::filesystem::path& file = {});
    };
};

}  // namespace quill::platform
